-- Soil types in list order. The position in ID order gives the soil group: 1-3 light, 4-5 medium,
-- 6 and above heavy. Classes and abbreviations of the German soil survey guide (Bodenkundliche
-- Kartieranleitung KA5, 2005, Bodenartenhauptgruppen and -gruppen); grouping light = S, lS; medium = sL,
-- uL; heavy = tL, T as in the vegetable advice of Baden-Wuerttemberg (yumpu doc 7004593).
INSERT INTO Bodenart VALUES (1,'Sand','S');
INSERT INTO Bodenart VALUES (2,'schwach lehmiger Sand','l''S');
INSERT INTO Bodenart VALUES (3,'lehmiger Sand','lS');
INSERT INTO Bodenart VALUES (4,'sandiger Lehm','sL');
INSERT INTO Bodenart VALUES (5,'schluffiger Lehm','uL');
INSERT INTO Bodenart VALUES (6,'toniger Lehm','tL');
INSERT INTO Bodenart VALUES (7,'lehmiger Ton','lT');
INSERT INTO Bodenart VALUES (8,'Ton','T');

-- Humus classes 1-5 (% organic matter): KA5 / LUFA NRW bands, classes 4-8, 8-15 and 15-30 %;
-- class 5 is organic soil (peat).
INSERT INTO Humus VALUES (1,'0-4');
INSERT INTO Humus VALUES (2,'4-8');
INSERT INTO Humus VALUES (3,'8-15');
INSERT INTO Humus VALUES (4,'15-30');
INSERT INTO Humus VALUES (5,'>30');

-- Predominant use of a plot; IDs run from 0 without gaps.
INSERT INTO Nutzung VALUES (0,'Gemüsegarten');
INSERT INTO Nutzung VALUES (1,'Obstgarten');
INSERT INTO Nutzung VALUES (2,'Ziergarten mit Stauden und Gehölzen');
INSERT INTO Nutzung VALUES (3,'Rasen');
INSERT INTO Nutzung VALUES (4,'Gemischte Nutzung');
