-- Fertiliser catalogue (rows "Korlam" are replaced by the reference-data update). Contents in % of the
-- product mass; Mg is declared as MgO, as on fertiliser labels. Typ follows the contents: N > 0 -> "N",
-- P2O5 > 0 -> +"P", K2O > 0 -> +"K", otherwise Mg > 0 -> "Mg". Names are generic type names.
-- Sources of the contents:
--   single-nutrient and NP/NK types: typical declared contents of the EC fertiliser types (Regulation (EC)
--   No 2003/2003, Annex I: Kalkammonsalpeter, Ammoniumsulfat, Superphosphat, weicherdiges Rohphosphat,
--   Kaliumsulfat, Kaliumsulfat mit Magnesium, Kieserit, Diammonphosphat, Kaliumnitrat);
--   Kornkali 40 % K2O + 6 % MgO, Kalimagnesia 30 % K2O + 10 % MgO, Kieserit 25 % MgO: Landwirtschaftsamt
--   Main-Tauber-Kreis, "Empfehlungen zur Magnesiumduengung";
--   horn fertilisers 12-15 % N, horn meal (< 1 mm) fast, horn shavings (> 5 mm) slow: de.wikipedia.org
--   "Horndünger";
--   garden compound fertilisers 12+8+16, 15+3+20 (kgv-broesselweg.de), 8+4+10 and 14+7+17(+2 MgO)
--   (DLR Rheinland-Pfalz, Gartenakademie, garden advice).
-- The key of horn meal is Du1001 and horn shavings Du1002; horn grit Du1003.
INSERT INTO DuengerID VALUES ('Du1000','Kalkammonsalpeter','N',27,0,0,0,0,'Korlam',1,'02.03.2026 09:00:00','020320260900001000');
INSERT INTO DuengerID VALUES ('Du1001','Hornmehl','N',13,0,0,0,1,'Korlam',1,'02.03.2026 09:00:00','020320260900001001');
INSERT INTO DuengerID VALUES ('Du1002','Hornspäne','N',14,0,0,0,1,'Korlam',1,'02.03.2026 09:00:00','020320260900001002');
INSERT INTO DuengerID VALUES ('Du1003','Horngrieß','N',14,0,0,0,1,'Korlam',1,'02.03.2026 09:00:00','020320260900001003');
INSERT INTO DuengerID VALUES ('Du1004','Schwefelsaures Ammoniak','N',21,0,0,0,0,'Korlam',1,'02.03.2026 09:00:00','020320260900001004');
INSERT INTO DuengerID VALUES ('Du1005','Superphosphat','P',0,18,0,0,0,'Korlam',1,'02.03.2026 09:00:00','020320260900001005');
INSERT INTO DuengerID VALUES ('Du1006','Rohphosphat, weicherdig','P',0,26,0,0,0,'Korlam',1,'02.03.2026 09:00:00','020320260900001006');
INSERT INTO DuengerID VALUES ('Du1007','Kaliumsulfat','K',0,0,50,0,0,'Korlam',1,'02.03.2026 09:00:00','020320260900001007');
INSERT INTO DuengerID VALUES ('Du1008','Kalimagnesia','K',0,0,30,10,0,'Korlam',1,'02.03.2026 09:00:00','020320260900001008');
INSERT INTO DuengerID VALUES ('Du1009','Kornkali','K',0,0,40,6,0,'Korlam',1,'02.03.2026 09:00:00','020320260900001009');
INSERT INTO DuengerID VALUES ('Du1010','Kieserit','Mg',0,0,0,25,0,'Korlam',1,'02.03.2026 09:00:00','020320260900001010');
INSERT INTO DuengerID VALUES ('Du1011','Bittersalz','Mg',0,0,0,16,0,'Korlam',1,'02.03.2026 09:00:00','020320260900001011');
INSERT INTO DuengerID VALUES ('Du1012','Diammonphosphat','NP',18,46,0,0,0,'Korlam',1,'02.03.2026 09:00:00','020320260900001012');
INSERT INTO DuengerID VALUES ('Du1013','Knochenmehl','NP',4,20,0,0,1,'Korlam',1,'02.03.2026 09:00:00','020320260900001013');
INSERT INTO DuengerID VALUES ('Du1014','Kalisalpeter','NK',13,0,46,0,0,'Korlam',1,'02.03.2026 09:00:00','020320260900001014');
INSERT INTO DuengerID VALUES ('Du1015','PK-Dünger 12+24','PK',0,12,24,0,0,'Korlam',1,'02.03.2026 09:00:00','020320260900001015');
INSERT INTO DuengerID VALUES ('Du1016','Volldünger 12+8+16','NPK',12,8,16,2,0,'Korlam',1,'02.03.2026 09:00:00','020320260900001016');
INSERT INTO DuengerID VALUES ('Du1017','Volldünger 15+3+20','NPK',15,3,20,0,0,'Korlam',1,'02.03.2026 09:00:00','020320260900001017');
INSERT INTO DuengerID VALUES ('Du1018','Volldünger 14+7+17','NPK',14,7,17,2,0,'Korlam',1,'02.03.2026 09:00:00','020320260900001018');
INSERT INTO DuengerID VALUES ('Du1019','Organisch-mineralischer Gartendünger 8+4+10','NPK',8,4,10,0,1,'Korlam',1,'02.03.2026 09:00:00','020320260900001019');
INSERT INTO DuengerID VALUES ('Du1020','Organischer Volldünger 7+3+5','NPK',7,3,5,0,1,'Korlam',1,'02.03.2026 09:00:00','020320260900001020');
INSERT INTO DuengerID VALUES ('Du1021','Rasen-Langzeitdünger 20+5+8','NPK',20,5,8,0,0,'Korlam',1,'02.03.2026 09:00:00','020320260900001021');
INSERT INTO DuengerID VALUES ('Du1022','Stickstoff-Kali-Dünger 15+0+15','NK',15,0,15,2,0,'Korlam',1,'02.03.2026 09:00:00','020320260900001022');

-- Explanations of the information window, by key "a-b" (a: 1 unsuitable single-nutrient product while a
-- chosen fertiliser already supplies that nutrient, 3 unsuitable multi-nutrient or Mg product, 4/5/6
-- unsuitable N/P/K product while none supplies it; empty: any other class).
INSERT INTO DuengerInfo VALUES ('1-0','Dieser Dünger enthält einen Nährstoff, den Ihre bisher gewählten Dünger schon ausreichend liefern. Eine weitere Gabe würde den Bedarf Ihrer Pflanzen übersteigen; überschüssige Nährstoffe belasten Boden und Grundwasser. Wählen Sie einen Dünger für einen Nährstoff, der noch fehlt.');
INSERT INTO DuengerInfo VALUES ('3-0','Dieser Dünger enthält mehrere Nährstoffe. Würden Sie ihn so bemessen, dass der noch fehlende Nährstoff gedeckt ist, brächten Sie von mindestens einem anderen Nährstoff mehr aus, als Ihre Pflanzen brauchen. Gerade Phosphat und Kalium sind in Gartenböden oft schon reichlich vorhanden. Wählen Sie besser einen Einzelnährstoffdünger.');
INSERT INTO DuengerInfo VALUES ('4-0','Dieser Dünger liefert Stickstoff. Zurzeit fehlt Ihren Pflanzen aber vor allem ein anderer Nährstoff; der Stickstoff wird erst danach ergänzt. Wählen Sie zuerst einen Dünger für den Nährstoff, nach dem oben gefragt wird.');
INSERT INTO DuengerInfo VALUES ('5-0','Dieser Dünger liefert Phosphat. Zurzeit fehlt Ihren Pflanzen aber vor allem ein anderer Nährstoff; Phosphat wird erst danach ergänzt, wenn es dann noch nötig ist. Wählen Sie zuerst einen Dünger für den Nährstoff, nach dem oben gefragt wird.');
INSERT INTO DuengerInfo VALUES ('6-0','Dieser Dünger liefert Kalium. Zurzeit fehlt Ihren Pflanzen aber vor allem ein anderer Nährstoff; Kalium wird erst danach ergänzt, wenn es dann noch nötig ist. Wählen Sie zuerst einen Dünger für den Nährstoff, nach dem oben gefragt wird.');
INSERT INTO DuengerInfo VALUES ('-0','Dieser Dünger ist verwendbar, passt aber nicht ganz zum Bedarf: Um den fehlenden Stickstoff zu decken, brächten Sie etwas mehr Phosphat aus, als Ihre Pflanzen brauchen. Wenn Sie ihn vorrätig haben, können Sie ihn nutzen; beim Neukauf ist ein Dünger aus der Gruppe der empfehlenswerten Dünger die bessere Wahl.');

-- Lime products (update rows "Korlam"). CaCO3 and MgCO3 in % of the product: typical declared contents
-- of the EC liming types (kohlensaurer Kalk >= 75 % CaCO3, kohlensaurer Magnesiumkalk with >= 15 %
-- MgCO3, Regulation (EC) No 2003/2003 Annex I D); conversion factors CaCO3 x 0.56 = CaO, MgCO3 x 0.48 = MgO
-- (gruenland-online.de, Kalkung). Algae lime: about 75 % CaCO3 and 10 % MgCO3 (de.wikipedia.org "Algenkalk").
INSERT INTO KalkID VALUES ('Ka1000','Korlam','Kohlensaurer Kalk',80,0,'02.03.2026 09:00:00','020320260900002000');
INSERT INTO KalkID VALUES ('Ka1001','Korlam','Kohlensaurer Magnesiumkalk',60,25,'02.03.2026 09:00:00','020320260900002001');
INSERT INTO KalkID VALUES ('Ka1002','Korlam','Dolomitkalk',55,40,'02.03.2026 09:00:00','020320260900002002');
INSERT INTO KalkID VALUES ('Ka1003','Korlam','Algenkalk',75,10,'02.03.2026 09:00:00','020320260900002003');
INSERT INTO KalkID VALUES ('Ka1004','Korlam','Gartenkalk, fein gemahlen',90,0,'02.03.2026 09:00:00','020320260900002004');
INSERT INTO KalkID VALUES ('Ka1005','Korlam','Kalkmergel',70,5,'02.03.2026 09:00:00','020320260900002005');
