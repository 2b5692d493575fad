-- Row spacing of the crops the mixed-culture planner offers, cm: common garden spacing between rows
-- (seed-packet and garden-advice practice; e.g. gartenfreunde.de Mischkultur-Pflanzabstände).
INSERT INTO Reihenabstand VALUES ('Ku1010',50); -- Blumenkohl
INSERT INTO Reihenabstand VALUES ('Ku1011',50); -- Brokkoli
INSERT INTO Reihenabstand VALUES ('Ku1012',40); -- Buschbohne
INSERT INTO Reihenabstand VALUES ('Ku1013',40); -- Chinakohl
INSERT INTO Reihenabstand VALUES ('Ku1014',10); -- Feldsalat
INSERT INTO Reihenabstand VALUES ('Ku1015',40); -- Erbse (Markerbse)
INSERT INTO Reihenabstand VALUES ('Ku1016',50); -- Grünkohl
INSERT INTO Reihenabstand VALUES ('Ku1017',100); -- Gurke (Freiland)
INSERT INTO Reihenabstand VALUES ('Ku1018',35); -- Knollenfenchel
INSERT INTO Reihenabstand VALUES ('Ku1019',30); -- Kohlrabi
INSERT INTO Reihenabstand VALUES ('Ku1020',150); -- Kürbis
INSERT INTO Reihenabstand VALUES ('Ku1021',25); -- Möhre
INSERT INTO Reihenabstand VALUES ('Ku1022',35); -- Pastinake
INSERT INTO Reihenabstand VALUES ('Ku1023',25); -- Petersilie
INSERT INTO Reihenabstand VALUES ('Ku1024',40); -- Porree (Lauch)
INSERT INTO Reihenabstand VALUES ('Ku1025',10); -- Radieschen
INSERT INTO Reihenabstand VALUES ('Ku1026',25); -- Rettich
INSERT INTO Reihenabstand VALUES ('Ku1027',60); -- Rosenkohl
INSERT INTO Reihenabstand VALUES ('Ku1028',25); -- Rote Bete
INSERT INTO Reihenabstand VALUES ('Ku1029',50); -- Rotkohl
INSERT INTO Reihenabstand VALUES ('Ku1030',30); -- Kopfsalat
INSERT INTO Reihenabstand VALUES ('Ku1031',30); -- Eissalat
INSERT INTO Reihenabstand VALUES ('Ku1032',30); -- Endivie
INSERT INTO Reihenabstand VALUES ('Ku1033',40); -- Knollensellerie
INSERT INTO Reihenabstand VALUES ('Ku1034',20); -- Spinat
INSERT INTO Reihenabstand VALUES ('Ku1035',80); -- Stangenbohne
INSERT INTO Reihenabstand VALUES ('Ku1036',50); -- Weißkohl
INSERT INTO Reihenabstand VALUES ('Ku1037',50); -- Wirsing
INSERT INTO Reihenabstand VALUES ('Ku1038',100); -- Zucchini
INSERT INTO Reihenabstand VALUES ('Ku1039',70); -- Zuckermais
INSERT INTO Reihenabstand VALUES ('Ku1040',25); -- Zwiebel
INSERT INTO Reihenabstand VALUES ('Ku1041',25); -- Mairübe
INSERT INTO Reihenabstand VALUES ('Ku1042',15); -- Rucola
INSERT INTO Reihenabstand VALUES ('Ku1043',25); -- Pflücksalat
INSERT INTO Reihenabstand VALUES ('Ku1044',20); -- Dill
INSERT INTO Reihenabstand VALUES ('Ku1045',30); -- Schwarzwurzel
INSERT INTO Reihenabstand VALUES ('Ku1046',40); -- Stangensellerie
INSERT INTO Reihenabstand VALUES ('Ku1047',30); -- Radicchio
INSERT INTO Reihenabstand VALUES ('Ku1048',20); -- Lauchzwiebel
INSERT INTO Reihenabstand VALUES ('Ku1049',25); -- Teltower Rübchen
INSERT INTO Reihenabstand VALUES ('Ku1050',65); -- Frühkartoffel
INSERT INTO Reihenabstand VALUES ('Ku1052',100); -- Rhabarber
INSERT INTO Reihenabstand VALUES ('Ku1053',150); -- Spargel
INSERT INTO Reihenabstand VALUES ('Ku1054',40); -- Erdbeeren
INSERT INTO Reihenabstand VALUES ('Ku1009',30); -- Kräuter, mehrjährig

-- Planner colour of every planner crop: our own palette, light and dark shades alternate so that
-- neighbouring bars differ; r + g + b above 425 gets black text on the bar.
INSERT INTO MKFarben VALUES ('Ku1010',242,133,133); -- Blumenkohl
INSERT INTO MKFarben VALUES ('Ku1011',35,66,140); -- Brokkoli
INSERT INTO MKFarben VALUES ('Ku1012',197,242,133); -- Buschbohne
INSERT INTO MKFarben VALUES ('Ku1013',140,35,127); -- Chinakohl
INSERT INTO MKFarben VALUES ('Ku1014',133,242,224); -- Feldsalat
INSERT INTO MKFarben VALUES ('Ku1015',140,92,35); -- Erbse (Markerbse)
INSERT INTO MKFarben VALUES ('Ku1016',160,133,242); -- Grünkohl
INSERT INTO MKFarben VALUES ('Ku1017',40,140,35); -- Gurke (Freiland)
INSERT INTO MKFarben VALUES ('Ku1018',242,133,170); -- Knollenfenchel
INSERT INTO MKFarben VALUES ('Ku1019',35,101,140); -- Kohlrabi
INSERT INTO MKFarben VALUES ('Ku1020',233,242,133); -- Kürbis
INSERT INTO MKFarben VALUES ('Ku1021',118,35,140); -- Möhre
INSERT INTO MKFarben VALUES ('Ku1022',133,242,188); -- Pastinake
INSERT INTO MKFarben VALUES ('Ku1023',140,57,35); -- Petersilie
INSERT INTO MKFarben VALUES ('Ku1024',133,143,242); -- Porree (Lauch)
INSERT INTO MKFarben VALUES ('Ku1025',75,140,35); -- Radieschen
INSERT INTO MKFarben VALUES ('Ku1026',242,133,206); -- Rettich
INSERT INTO MKFarben VALUES ('Ku1027',35,136,140); -- Rosenkohl
INSERT INTO MKFarben VALUES ('Ku1028',242,215,133); -- Rote Bete
INSERT INTO MKFarben VALUES ('Ku1029',83,35,140); -- Rotkohl
INSERT INTO MKFarben VALUES ('Ku1030',133,242,151); -- Kopfsalat
INSERT INTO MKFarben VALUES ('Ku1031',140,35,48); -- Eissalat
INSERT INTO MKFarben VALUES ('Ku1032',133,179,242); -- Endivie
INSERT INTO MKFarben VALUES ('Ku1033',110,140,35); -- Knollensellerie
INSERT INTO MKFarben VALUES ('Ku1034',242,133,242); -- Spinat
INSERT INTO MKFarben VALUES ('Ku1035',35,140,109); -- Stangenbohne
INSERT INTO MKFarben VALUES ('Ku1036',242,178,133); -- Weißkohl
INSERT INTO MKFarben VALUES ('Ku1037',48,35,140); -- Wirsing
INSERT INTO MKFarben VALUES ('Ku1038',152,242,133); -- Zucchini
INSERT INTO MKFarben VALUES ('Ku1039',140,35,84); -- Zuckermais
INSERT INTO MKFarben VALUES ('Ku1040',133,215,242); -- Zwiebel
INSERT INTO MKFarben VALUES ('Ku1041',140,135,35); -- Mairübe
INSERT INTO MKFarben VALUES ('Ku1042',205,133,242); -- Rucola
INSERT INTO MKFarben VALUES ('Ku1043',35,140,74); -- Pflücksalat
INSERT INTO MKFarben VALUES ('Ku1044',242,142,133); -- Dill
INSERT INTO MKFarben VALUES ('Ku1045',35,57,140); -- Schwarzwurzel
INSERT INTO MKFarben VALUES ('Ku1046',188,242,133); -- Stangensellerie
INSERT INTO MKFarben VALUES ('Ku1047',140,35,119); -- Radicchio
INSERT INTO MKFarben VALUES ('Ku1048',133,242,233); -- Lauchzwiebel
INSERT INTO MKFarben VALUES ('Ku1049',140,100,35); -- Teltower Rübchen
INSERT INTO MKFarben VALUES ('Ku1050',169,133,242); -- Frühkartoffel
INSERT INTO MKFarben VALUES ('Ku1052',35,140,39); -- Rhabarber
INSERT INTO MKFarben VALUES ('Ku1053',242,133,161); -- Spargel
INSERT INTO MKFarben VALUES ('Ku1054',35,93,140); -- Erdbeeren
INSERT INTO MKFarben VALUES ('Ku1009',225,242,133); -- Kräuter, mehrjährig
