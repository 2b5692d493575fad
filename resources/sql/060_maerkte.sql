-- Garden centres for the footer of the fertilisation plan. All names, streets and telephone numbers are
-- invented (fictitious 0xxxx numbers); Zusatz "x" = no addition within the town.
INSERT INTO Maerkte VALUES (1001,'Bad Kleinfeld','x','Gärtnerweg 12','37199','05555 120340');
INSERT INTO Maerkte VALUES (1002,'Birkenau am See','Nord','Lindenallee 3','78999','07777 45120');
INSERT INTO Maerkte VALUES (1003,'Birkenau am See','Süd','Am Mühlbach 27','78999','07777 45190');
INSERT INTO Maerkte VALUES (1004,'Hohenweiler','x','Obstwiesenstraße 8','91999','09999 8812');
INSERT INTO Maerkte VALUES (1005,'Neuwiesen','x','Kompostplatz 1','26999','04444 30170');
INSERT INTO Maerkte VALUES (1006,'Sonnenfeld','x','Beetstraße 44','06999','03333 77410');
