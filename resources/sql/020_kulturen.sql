-- Crops and crop groups of the crop tree, the planner and the calculation.
-- Units: Tage days; TerminGD calendar week (permanent crops); TerminKD1/KD2 weeks after the start
-- (annual crops) or after TerminGD (permanent crops); N, P2O5, K2O, Mg in g/m2 (Mg as MgO, as on
-- fertiliser labels); NGD/NKD1/NKD2 shares of N; ph 1.0 = compute lime, 2.0 = no lime.
--
-- N model. The calculation subtracts the measured Nmin and the weekly humus mineralisation from N.
-- The official N-Bedarfswerte (DueV 2017/2020, Anlage 4 Tabelle 4; 10 kg/ha = 1 g/m2) already count on
-- average mineralisation, so for annual crops N = Bedarfswert + the mineralisation the program
-- deducts on the reference soil (medium, humus class 2 = 10 g N/m2 a year, weekly shares of the
-- calculation) between the typical start given per row and the end of cultivation. On that soil the
-- program's requirement is the Bedarfswert minus Nmin. Shares are set so that no dressing period
-- ends with a surplus on that soil (base dressing: room for Nmin up to 4 g/m2).
-- Permanent crops get no Nmin credit in the program, and it deducts the whole year's mineralisation
-- (10 g N/m2 on the reference soil) from N, which the official figures already assume. So for rows
-- with an official figure (DueV Anl. 4 Tab. 4, a yearly figure for a crop from its 4th year on) N is
-- the Bedarfswert + the mineralisation the program deducts on the reference soil in the dressing
-- periods, split so that each dressing's requirement is its official share: on that soil the
-- program advises the Bedarfswert for the year. For advisory rows N is the advised dressing + that
-- same mineralisation.
--
-- P2O5: removal with a garden yield of 80 % of the DueV Ertragsniveau (DueV Anl. 4 Tab. 5 names the
-- yield as the main correction), P2O5 per 100 dt from DueV Anlage 7 Tabelle 2 (kg P2O5/100 dt FM).
-- K2O and MgO: same garden yield x potassium and magnesium content of the harvested product, USDA
-- FoodData Central, SR Legacy (2018), raw, mg/100 g (public domain); K x 1.205 = K2O, Mg x 1.658 = MgO.
-- MgO of the vegetables not yet checked against an agronomic German source: the per-crop contents of
-- LfL Bayern, Basisdaten (2019), Tab. 1c "Naehrstoffgehalte von Gemuese", could not be read from the
-- copies at hand (only the table of contents), and German food tables agree with the values above for
-- most crops (lettuce, beans, lamb's lettuce) but give more for a few (kohlrabi about 45 against 19 mg
-- Mg/100 g). Most MgO values stay below 2.0 g/m2 even doubled, so magnesium is rarely advised for them.
-- Fruit: P2O5, K2O and MgO of Kernobst and Beerenobst are orchard advice (see their rows); for Steinobst,
-- Heidelbeere and Weinrebe no public per-crop advice was found, so they keep the fruit's removal.
-- Typical start dates are those of common garden practice (sowing or planting outdoors).

INSERT INTO KulturID VALUES ('Ku1001',0,0,0,0,0,0,0,0,0,0,0,1.0,'Gemüse',0,1,1);
INSERT INTO KulturID VALUES ('Ku1002',0,0,0,0,0,0,0,0,0,0,0,1.0,'Blumen',0,1,1);
INSERT INTO KulturID VALUES ('Ku1003',0,0,0,0,0,0,0,0,0,0,0,1.0,'Ziersträucher',0,1,1);
INSERT INTO KulturID VALUES ('Ku1004',0,0,0,0,0,0,0,0,0,0,0,1.0,'Stauden',0,1,1);
INSERT INTO KulturID VALUES ('Ku1005',0,0,0,0,0,0,0,0,0,0,0,1.0,'Rasen',0,1,1);
INSERT INTO KulturID VALUES ('Ku1006',0,0,0,0,0,0,0,0,0,0,0,1.0,'Obst',0,1,1);
-- groups inside Gemüse: the planner's two groups and the row under which saved mixed-culture plans hang
INSERT INTO KulturID VALUES ('Ku1007',0,0,0,0,0,0,0,0,0,0,0,1.0,'Pflanzung & Aussaat',1001,1,1);
INSERT INTO KulturID VALUES ('Ku1008',0,0,0,0,0,0,0,0,0,0,0,1.0,'Dauerkulturen',1001,1,1);
INSERT INTO KulturID VALUES ('Ku1089',0,0,0,0,0,0,0,0,0,0,0,1.0,'Mischkultur',1001,1,1);
INSERT INTO KulturID VALUES ('Ku1090',365,0,0,0,0,0,0,0,0,0,0,1.0,'Neue Mischkultur planen',1089,0,1);

-- Blumenkohl: DueV Anl. 4 Tab. 4 'Blumenkohl' 300 kg N/ha at 350 dt/ha; start 20.04., 75 days -> mineralisation 3.8 g/m2; P2O5 10.3 kg/100 dt; Cauliflower: K 299, Mg 15 mg/100 g
INSERT INTO KulturID VALUES ('Ku1010',75,0,3,6,33.8,0.51,0.27,0.22,2.9,10.1,0.7,1.0,'Blumenkohl',1007,0,1);
-- Brokkoli: DueV Anl. 4 Tab. 4 'Brokkoli' 310 kg N/ha at 150 dt/ha; start 25.04., 70 days -> mineralisation 3.6 g/m2; P2O5 14.9 kg/100 dt; Broccoli: K 316, Mg 21 mg/100 g
INSERT INTO KulturID VALUES ('Ku1011',70,0,3,6,34.6,0.52,0.27,0.21,1.8,4.6,0.42,1.0,'Brokkoli',1007,0,1);
-- Buschbohne: DueV Anl. 4 Tab. 4 'Buschbohnen' 110 kg N/ha at 120 dt/ha; start 20.05., 75 days -> mineralisation 4.4 g/m2; P2O5 9.2 kg/100 dt; Beans, snap, green: K 211, Mg 25 mg/100 g
INSERT INTO KulturID VALUES ('Ku1012',75,0,4,7,15.4,1.0,0.0,0.0,0.9,2.4,0.4,1.0,'Buschbohne',1007,0,1);
-- Chinakohl: DueV Anl. 4 Tab. 4 'Chinakohl' 210 kg N/ha at 700 dt/ha; start 25.07., 60 days -> mineralisation 3.1 g/m2; P2O5 9.2 kg/100 dt; Cabbage, chinese (pe-tsai): K 238, Mg 13 mg/100 g
INSERT INTO KulturID VALUES ('Ku1013',60,0,3,6,24.1,0.63,0.37,0.0,5.2,16.1,1.21,1.0,'Chinakohl',1007,0,1);
-- Feldsalat: DueV Anl. 4 Tab. 4 'Feldsalat' 85 kg N/ha at 80 dt/ha; start 25.08., 70 days -> mineralisation 2.4 g/m2; P2O5 9.9 kg/100 dt; Corn salad: K 459, Mg 13 mg/100 g
INSERT INTO KulturID VALUES ('Ku1014',70,0,3,6,10.9,1.0,0.0,0.0,0.6,3.5,0.14,1.0,'Feldsalat',1007,0,1);
-- Erbse (Markerbse): DueV Anl. 4 Tab. 4 'Gemüseerbse' 85 kg N/ha at 80 dt/ha; start 01.04., 90 days -> mineralisation 4.1 g/m2; P2O5 22.9 kg/100 dt; Peas, green: K 244, Mg 33 mg/100 g
INSERT INTO KulturID VALUES ('Ku1015',90,0,4,8,12.6,1.0,0.0,0.0,1.5,1.9,0.35,1.0,'Erbse (Markerbse)',1007,0,1);
-- Grünkohl: DueV Anl. 4 Tab. 4 'Grünkohl' 200 kg N/ha at 400 dt/ha; start 20.06., 130 days -> mineralisation 6.3 g/m2; P2O5 16.3 kg/100 dt; Kale: K 491, Mg 47 mg/100 g
INSERT INTO KulturID VALUES ('Ku1016',130,0,4,9,26.3,0.5,0.27,0.23,5.2,18.9,2.49,1.0,'Grünkohl',1007,0,1);
-- Gurke (Freiland): DueV Anl. 4 Tab. 4 'Gurke, Einleger' 210 kg N/ha at 800 dt/ha; start 20.05., 100 days -> mineralisation 5.7 g/m2; P2O5 6.9 kg/100 dt; Cucumber, with peel: K 147, Mg 13 mg/100 g
INSERT INTO KulturID VALUES ('Ku1017',100,0,4,8,26.7,0.45,0.26,0.29,4.4,11.3,1.38,1.0,'Gurke (Freiland)',1007,0,1);
-- Knollenfenchel: DueV Anl. 4 Tab. 4 'Knollenfenchel' 200 kg N/ha at 400 dt/ha; start 01.07., 75 days -> mineralisation 4.2 g/m2; P2O5 6.9 kg/100 dt; Fennel, bulb: K 414, Mg 17 mg/100 g
INSERT INTO KulturID VALUES ('Ku1018',75,0,3,6,24.2,0.6,0.4,0.0,2.2,16.0,0.9,1.0,'Knollenfenchel',1007,0,1);
-- Kohlrabi: DueV Anl. 4 Tab. 4 'Kohlrabi' 230 kg N/ha at 450 dt/ha; start 15.04., 65 days -> mineralisation 3.0 g/m2; P2O5 10.3 kg/100 dt; Kohlrabi: K 350, Mg 19 mg/100 g
INSERT INTO KulturID VALUES ('Ku1019',65,0,3,6,26.0,0.61,0.39,0.0,3.7,15.2,1.13,1.0,'Kohlrabi',1007,0,1);
-- Kürbis: DueV Anl. 4 Tab. 4 'Kürbis' 140 kg N/ha at 400 dt/ha; start 20.05., 120 days -> mineralisation 6.6 g/m2; P2O5 20.6 kg/100 dt; Pumpkin: K 340, Mg 12 mg/100 g
INSERT INTO KulturID VALUES ('Ku1020',120,0,4,8,20.6,0.48,0.24,0.28,6.6,13.1,0.64,1.0,'Kürbis',1007,0,1);
-- Möhre: DueV Anl. 4 Tab. 4 'Möhren, Wasch-' 125 kg N/ha at 700 dt/ha; start 01.04., 120 days -> mineralisation 5.9 g/m2; P2O5 8.0 kg/100 dt; Carrots: K 320, Mg 12 mg/100 g
INSERT INTO KulturID VALUES ('Ku1021',120,0,6,10,18.4,0.56,0.44,0.0,4.5,21.6,1.11,1.0,'Möhre',1007,0,1);
-- Pastinake: DueV Anl. 4 Tab. 4 'Pastinake' 140 kg N/ha at 400 dt/ha; start 01.04., 180 days -> mineralisation 8.9 g/m2; P2O5 23.6 kg/100 dt; Parsnips: K 375, Mg 29 mg/100 g
INSERT INTO KulturID VALUES ('Ku1022',180,0,8,14,22.9,0.47,0.24,0.29,7.6,14.5,1.54,1.0,'Pastinake',1007,0,1);
-- Petersilie: DueV Anl. 4 Tab. 4 'Petersilie, Blatt-, bis 1. Schnitt' 160 kg N/ha at 240 dt/ha; start 15.04., 90 days -> mineralisation 4.5 g/m2; P2O5 11.5 kg/100 dt; Parsley, fresh: K 554, Mg 50 mg/100 g
INSERT INTO KulturID VALUES ('Ku1023',90,0,5,9,20.5,0.6,0.4,0.0,2.2,12.8,1.59,1.0,'Petersilie',1007,0,1);
-- Porree (Lauch): DueV Anl. 4 Tab. 4 'Porree' 250 kg N/ha at 600 dt/ha; start 15.05., 140 days -> mineralisation 7.5 g/m2; P2O5 8.0 kg/100 dt; Leeks: K 180, Mg 28 mg/100 g
INSERT INTO KulturID VALUES ('Ku1024',140,0,4,9,32.5,0.42,0.26,0.32,3.8,10.4,2.23,1.0,'Porree (Lauch)',1007,0,1);
-- Radieschen: DueV Anl. 4 Tab. 4 'Radies' 110 kg N/ha at 300 dt/ha; start 10.04., 35 days -> mineralisation 1.4 g/m2; P2O5 6.9 kg/100 dt; Radishes: K 233, Mg 10 mg/100 g
INSERT INTO KulturID VALUES ('Ku1025',35,0,2,4,12.4,1.0,0.0,0.0,1.7,6.7,0.4,1.0,'Radieschen',1007,0,1);
-- Rettich: DueV Anl. 4 Tab. 4 'Rettich, deutsch' 175 kg N/ha at 550 dt/ha; start 20.04., 70 days -> mineralisation 3.5 g/m2; P2O5 8.0 kg/100 dt; Radishes, white icicle: K 227, Mg 16 mg/100 g
INSERT INTO KulturID VALUES ('Ku1026',70,0,3,6,21.0,0.6,0.4,0.0,3.5,12.0,1.17,1.0,'Rettich',1007,0,1);
-- Rosenkohl: DueV Anl. 4 Tab. 4 'Rosenkohl' 310 kg N/ha at 250 dt/ha; start 25.05., 160 days -> mineralisation 7.7 g/m2; P2O5 19.5 kg/100 dt; Brussels sprouts: K 389, Mg 23 mg/100 g
INSERT INTO KulturID VALUES ('Ku1027',160,0,5,10,38.7,0.42,0.27,0.31,3.9,9.4,0.76,1.0,'Rosenkohl',1007,0,1);
-- Rote Bete: DueV Anl. 4 Tab. 4 'Rote Rüben' 250 kg N/ha at 600 dt/ha; start 01.05., 100 days -> mineralisation 5.5 g/m2; P2O5 11.5 kg/100 dt; Beets: K 325, Mg 23 mg/100 g
INSERT INTO KulturID VALUES ('Ku1028',100,0,4,8,30.5,0.51,0.26,0.23,5.5,18.8,1.83,1.0,'Rote Bete',1007,0,1);
-- Rotkohl: DueV Anl. 4 Tab. 4 'Rotkohl' 260 kg N/ha at 600 dt/ha; start 01.05., 120 days -> mineralisation 6.6 g/m2; P2O5 8.0 kg/100 dt; Cabbage, red: K 243, Mg 16 mg/100 g
INSERT INTO KulturID VALUES ('Ku1029',120,0,4,9,32.6,0.42,0.27,0.31,3.8,14.1,1.27,1.0,'Rotkohl',1007,0,1);
-- Kopfsalat: DueV Anl. 4 Tab. 4 'Salate, Kopfsalat' 150 kg N/ha at 500 dt/ha; start 15.04., 50 days -> mineralisation 2.2 g/m2; P2O5 6.9 kg/100 dt; Lettuce, butterhead: K 238, Mg 13 mg/100 g
INSERT INTO KulturID VALUES ('Ku1030',50,0,3,5,17.2,0.65,0.35,0.0,2.8,11.5,0.86,1.0,'Kopfsalat',1007,0,1);
-- Eissalat: DueV Anl. 4 Tab. 4 'Salate, Eissalat' 175 kg N/ha at 600 dt/ha; start 01.05., 60 days -> mineralisation 3.1 g/m2; P2O5 5.7 kg/100 dt; Lettuce, iceberg: K 141, Mg 7 mg/100 g
INSERT INTO KulturID VALUES ('Ku1031',60,0,3,6,20.6,0.62,0.38,0.0,2.7,8.2,0.56,1.0,'Eissalat',1007,0,1);
-- Endivie: DueV Anl. 4 Tab. 4 'Salate, Endivien, glattblättrig' 190 kg N/ha at 600 dt/ha; start 15.07., 75 days -> mineralisation 3.9 g/m2; P2O5 6.0 kg/100 dt; Endive: K 314, Mg 15 mg/100 g
INSERT INTO KulturID VALUES ('Ku1032',75,0,3,6,22.9,0.61,0.39,0.0,2.9,18.2,1.19,1.0,'Endivie',1007,0,1);
-- Knollensellerie: DueV Anl. 4 Tab. 4 'Sellerie, Knollen-' 220 kg N/ha at 650 dt/ha; start 15.05., 140 days -> mineralisation 7.5 g/m2; P2O5 14.9 kg/100 dt; Celeriac: K 300, Mg 20 mg/100 g
INSERT INTO KulturID VALUES ('Ku1033',140,0,5,10,29.5,0.43,0.26,0.31,7.7,18.8,1.72,1.0,'Knollensellerie',1007,0,1);
-- Spinat: DueV Anl. 4 Tab. 4 'Spinat, Blatt-, Standard' 190 kg N/ha at 250 dt/ha; start 25.03., 55 days -> mineralisation 2.0 g/m2; P2O5 11.5 kg/100 dt; Spinach: K 558, Mg 79 mg/100 g
INSERT INTO KulturID VALUES ('Ku1034',55,0,3,5,21.0,1.0,0.0,0.0,2.3,13.4,2.62,1.0,'Spinat',1007,0,1);
-- Stangenbohne: DueV Anl. 4 Tab. 4 'Stangenbohne, Standard' 100 kg N/ha at 250 dt/ha; start 20.05., 100 days -> mineralisation 5.7 g/m2; P2O5 9.2 kg/100 dt; Beans, snap, green: K 211, Mg 25 mg/100 g
INSERT INTO KulturID VALUES ('Ku1035',100,0,4,8,15.7,1.0,0.0,0.0,1.8,5.1,0.83,1.0,'Stangenbohne',1007,0,1);
-- Weißkohl: DueV Anl. 4 Tab. 4 'Weißkohl, Frischmarkt' 260 kg N/ha at 700 dt/ha; start 01.05., 120 days -> mineralisation 6.6 g/m2; P2O5 7.3 kg/100 dt; Cabbage: K 170, Mg 12 mg/100 g
INSERT INTO KulturID VALUES ('Ku1036',120,0,4,9,32.6,0.42,0.27,0.31,4.1,11.5,1.11,1.0,'Weißkohl',1007,0,1);
-- Wirsing: DueV Anl. 4 Tab. 4 'Wirsing' 285 kg N/ha at 400 dt/ha; start 01.05., 100 days -> mineralisation 5.5 g/m2; P2O5 11.5 kg/100 dt; Cabbage, savoy: K 230, Mg 28 mg/100 g
INSERT INTO KulturID VALUES ('Ku1037',100,0,4,8,34.0,0.43,0.27,0.3,3.7,8.9,1.49,1.0,'Wirsing',1007,0,1);
-- Zucchini: DueV Anl. 4 Tab. 4 'Zucchini' 250 kg N/ha at 650 dt/ha; start 20.05., 110 days -> mineralisation 6.2 g/m2; P2O5 6.0 kg/100 dt; Squash, summer, zucchini: K 261, Mg 18 mg/100 g
INSERT INTO KulturID VALUES ('Ku1038',110,0,4,8,31.2,0.44,0.26,0.3,3.1,16.4,1.55,1.0,'Zucchini',1007,0,1);
-- Zuckermais: DueV Anl. 4 Tab. 4 'Zuckermais' 160 kg N/ha at 200 dt/ha; start 10.05., 110 days -> mineralisation 6.2 g/m2; P2O5 16.0 kg/100 dt; Corn, sweet, yellow: K 270, Mg 37 mg/100 g
INSERT INTO KulturID VALUES ('Ku1039',110,0,5,9,22.2,0.52,0.48,0.0,2.6,5.2,0.98,1.0,'Zuckermais',1007,0,1);
-- Zwiebel: DueV Anl. 4 Tab. 4 'Zwiebel, Trocken-' 155 kg N/ha at 600 dt/ha; start 01.04., 130 days -> mineralisation 6.5 g/m2; P2O5 8.0 kg/100 dt; Onions: K 146, Mg 10 mg/100 g
INSERT INTO KulturID VALUES ('Ku1040',130,0,5,9,22.0,0.54,0.46,0.0,3.8,8.4,0.8,1.0,'Zwiebel',1007,0,1);
-- Mairübe: DueV Anl. 4 Tab. 4 'Mairüben (mit Laub)' 170 kg N/ha at 650 dt/ha; start 01.04., 60 days -> mineralisation 2.4 g/m2; P2O5 10.3 kg/100 dt; Turnips: K 191, Mg 11 mg/100 g
INSERT INTO KulturID VALUES ('Ku1041',60,0,3,6,19.4,0.63,0.37,0.0,5.4,12.0,0.95,1.0,'Mairübe',1007,0,1);
-- Rucola: DueV Anl. 4 Tab. 4 'Rucola, Feinware' 150 kg N/ha at 175 dt/ha; start 15.04., 40 days -> mineralisation 1.7 g/m2; P2O5 10.3 kg/100 dt; Arugula: K 369, Mg 47 mg/100 g
INSERT INTO KulturID VALUES ('Ku1042',40,0,2,4,16.7,1.0,0.0,0.0,1.4,6.2,1.09,1.0,'Rucola',1007,0,1);
-- Pflücksalat: DueV Anl. 4 Tab. 4 'Salate, Blatt-, grün (Lollo, Eichblatt, Krul)' 130 kg N/ha at 350 dt/ha; start 20.04., 55 days -> mineralisation 2.6 g/m2; P2O5 6.9 kg/100 dt; Lettuce, green leaf: K 194, Mg 13 mg/100 g
INSERT INTO KulturID VALUES ('Ku1043',55,0,3,5,15.6,0.64,0.36,0.0,1.9,6.5,0.6,1.0,'Pflücksalat',1007,0,1);
-- Dill: DueV Anl. 4 Tab. 4 'Dill, Frischmarkt' 85 kg N/ha at 200 dt/ha; start 20.04., 60 days -> mineralisation 2.9 g/m2; P2O5 9.2 kg/100 dt; Dill weed, fresh: K 738, Mg 55 mg/100 g
INSERT INTO KulturID VALUES ('Ku1044',60,0,3,6,11.4,1.0,0.0,0.0,1.5,14.2,1.46,1.0,'Dill',1007,0,1);
-- Schwarzwurzel: DueV Anl. 4 Tab. 4 'Schwarzwurzel' 75 kg N/ha at 200 dt/ha; start 01.04., 180 days -> mineralisation 8.9 g/m2; P2O5 16.0 kg/100 dt; Salsify (vegetable oyster): K 380, Mg 18 mg/100 g
INSERT INTO KulturID VALUES ('Ku1045',180,0,8,14,16.4,0.49,0.51,0.0,2.6,7.3,0.48,1.0,'Schwarzwurzel',1007,0,1);
-- Stangensellerie: DueV Anl. 4 Tab. 4 'Sellerie, Stangen-' 230 kg N/ha at 500 dt/ha; start 20.05., 110 days -> mineralisation 6.2 g/m2; P2O5 11.5 kg/100 dt; Celery: K 260, Mg 11 mg/100 g
INSERT INTO KulturID VALUES ('Ku1046',110,0,4,8,29.2,0.44,0.26,0.3,4.6,12.5,0.73,1.0,'Stangensellerie',1007,0,1);
-- Radicchio: DueV Anl. 4 Tab. 4 'Salate, Radicchio' 140 kg N/ha at 280 dt/ha; start 01.07., 80 days -> mineralisation 4.4 g/m2; P2O5 9.2 kg/100 dt; Radicchio: K 302, Mg 13 mg/100 g
INSERT INTO KulturID VALUES ('Ku1047',80,0,3,6,18.4,0.6,0.4,0.0,2.1,8.2,0.48,1.0,'Radicchio',1007,0,1);
-- Lauchzwiebel: DueV Anl. 4 Tab. 4 'Zwiebel, Bund-' 210 kg N/ha at 680 dt/ha; start 10.04., 80 days -> mineralisation 3.8 g/m2; P2O5 6.0 kg/100 dt; Onions, spring or scallions: K 276, Mg 20 mg/100 g
INSERT INTO KulturID VALUES ('Ku1048',80,0,3,6,24.8,0.59,0.41,0.0,3.3,18.1,1.8,1.0,'Lauchzwiebel',1007,0,1);
-- Teltower Rübchen: DueV Anl. 4 Tab. 4 'Teltower Rübchen (Herbstanbau)' 110 kg N/ha at 150 dt/ha; start 01.08., 70 days -> mineralisation 3.3 g/m2; P2O5 24.1 kg/100 dt; Turnips: K 191, Mg 11 mg/100 g
INSERT INTO KulturID VALUES ('Ku1049',70,0,3,6,14.3,1.0,0.0,0.0,2.9,2.8,0.22,1.0,'Teltower Rübchen',1007,0,1);
-- Frühkartoffel: DueV Anl. 4 Tab. 4 'Frühkartoffeln (Anl. 4 Tab. 2)' 220 kg N/ha at 400 dt/ha; start 10.04., 90 days -> mineralisation 4.4 g/m2; P2O5 14.0 kg/100 dt; Potatoes, flesh and skin: K 425, Mg 23 mg/100 g
INSERT INTO KulturID VALUES ('Ku1050',90,0,4,7,26.4,0.66,0.34,0.0,4.5,16.4,1.22,2.0,'Frühkartoffel',1007,0,1);

-- Permanent crops (no start date; dressing weeks TerminGD, +TerminKD1, +TerminKD2)
-- Rhabarber: DüV Anl. 4 Tab. 4: Rhabarber ab 4. Standjahr, Austrieb 140 + nach Ernte 140 kg N/ha = 28 g N/m2 a year. N = 28 + mineralisation of the reference soil 2.62 (weeks 1-22) + 7.38 (weeks 23-52) = 38.0 (was 28.0: the program advised 18 a year); shares 16.62 / 21.38 so that each dressing is 14 g. garden yield 2.80 kg/m2 (80 % of 350 dt/ha), P2O5 4.8 kg/100 dt (DueV Anl. 7 Tab. 2), K 288, Mg 12 mg/100 g (USDA SR Legacy)
INSERT INTO KulturID VALUES ('Ku1052',365,12,10,14,38.0,0.4374,0.5626,0.0,1.3,9.7,0.56,1.0,'Rhabarber',1008,0,1);
-- Spargel: DüV Anl. 4 Tab. 4: Spargel ab 4. Standjahr 80 kg N/ha = 8 g N/m2 a year, 1.68 before and 6.32 after the harvest. N = 8 + mineralisation of the reference soil 4.22 (weeks 1-26) + 5.78 (weeks 27-52) = 18.0 (was 8.0: the program advised 0 a year); shares 5.90 / 12.10. garden yield 0.80 kg/m2 (80 % of 100 dt/ha), P2O5 8.2 kg/100 dt (DueV Anl. 7 Tab. 2), K 202, Mg 14 mg/100 g (USDA SR Legacy)
INSERT INTO KulturID VALUES ('Ku1053',365,14,12,16,18.0,0.3278,0.6722,0.0,0.7,1.9,0.19,1.0,'Spargel',1008,0,1);
-- Erdbeeren: DüV Anl. 4 Tab. 4: Erdbeeren, Frühjahr 60 + nach Ernte 60 kg N/ha = 12 g N/m2 a year. N = 12 + mineralisation of the reference soil 4.64 (weeks 1-27) + 5.36 (weeks 28-52) = 22.0 (was 12.0: the program advised 2.0 a year); shares 10.64 / 11.36 so that each dressing is 6 g. garden yield 1.12 kg/m2 (80 % of 140 dt/ha), P2O5 5.0 kg/100 dt (DueV Anl. 7 Tab. 2), K 153, Mg 13 mg/100 g (USDA SR Legacy)
INSERT INTO KulturID VALUES ('Ku1054',365,12,15,19,22.0,0.4836,0.5164,0.0,0.6,2.1,0.24,1.0,'Erdbeeren',1008,0,1);
-- Kräuter, mehrjährig: DüV Anl. 4 Tab. 4: Schnittlauch nach einem Schnitt 180 kg N/ha bei 200 dt/ha; Tab. 5: -20 kg N/ha je 20 % Minderertrag, Gartenertrag 100 dt/ha (-50 %) -> 130 kg N/ha = 13 g N/m2 a year, 4.03 in spring and 8.97 after the first cut. N = 13 + mineralisation of the reference soil 2.28 (weeks 1-21) + 7.72 (weeks 22-52) = 23.0 (was 13.0: the program advised 3.0 a year); shares 6.31 / 16.69. garden yield 0.80 kg/m2 (80 % of 100 dt/ha), P2O5 13.7 kg/100 dt (DueV Anl. 7 Tab. 2), K 296, Mg 42 mg/100 g (USDA SR Legacy)
INSERT INTO KulturID VALUES ('Ku1009',365,13,8,12,23.0,0.2743,0.7257,0.0,1.1,2.9,0.56,1.0,'Kräuter, mehrjährig',1001,0,1);
-- Ziersträucher: gartentechnik.de Gartennewsletter 27.06.2006: Sträucher nur in den Anfangsjahren 3 l/m² Kompost (ca. 0,3 g verfügbarer N je l). N = advised 1.0 g N/m2 + mineralisation 10.0. P2O5, K2O, MgO from the same advice
INSERT INTO KulturID VALUES ('Ku1060',365,12,0,0,11.0,1.0,0.0,0.0,1.0,2.0,0.5,1.0,'Ziersträucher',1003,0,1);
-- Rosen: gartentechnik.de 27.06.2006: Ende März 25 g/m² Hornmehl, Anfang Juli weitere 25 g/m² (Hornmehl ca. 13 % N); 3 l/m² Kompost. N = advised 6.5 g N/m2 + mineralisation 10.0. P2O5, K2O, MgO from the same advice
INSERT INTO KulturID VALUES ('Ku1061',365,13,14,14,16.5,0.48,0.52,0.0,2.8,6.8,0.8,1.0,'Rosen',1003,0,1);
-- Gehölze unter Rindenmulch: gartentechnik.de 27.06.2006: vor dem Mulchen 50 g/m² Hornspäne (ca. 14 % N). N = advised 7.0 g N/m2 + mineralisation 10.0. P2O5, K2O, MgO from the same advice
INSERT INTO KulturID VALUES ('Ku1062',365,12,0,0,17.0,1.0,0.0,0.0,0.5,1.0,0.3,1.0,'Gehölze unter Rindenmulch',1003,0,1);
-- Prachtstauden: gartentechnik.de 27.06.2006: 40 g/m² Volldünger 14+7+17(+2 MgO) in zwei Gaben März/April und Juni -> 5,6 g N, 2,8 g P2O5, 6,8 g K2O, 0,8 g MgO. N = advised 5.6 g N/m2 + mineralisation 10.0. P2O5, K2O, MgO from the same advice
INSERT INTO KulturID VALUES ('Ku1065',365,13,11,11,15.6,0.4,0.6,0.0,2.8,6.8,0.8,1.0,'Prachtstauden',1004,0,1);
-- Polster- und Wildstauden: gartentechnik.de 27.06.2006: Polster- und Wildstauden brauchen keine Düngung. N = advised 0.0 g N/m2 + mineralisation 10.0. P2O5, K2O, MgO from the same advice
INSERT INTO KulturID VALUES ('Ku1066',365,13,0,0,0.0,1.0,0,0,0.0,0.0,0.0,1.0,'Polster- und Wildstauden',1004,0,1);
-- Gebrauchsrasen: doityourself-gartenplanung.de (Rasenansaat, Düngung): Grundbedarf 10 g N, 10 g P2O5, 15 g K2O je m²; Gaben im April, Juni, August. N = advised 10.0 g N/m2 + mineralisation 10.0. P2O5, K2O, MgO from the same advice
INSERT INTO KulturID VALUES ('Ku1070',365,14,9,18,20.0,0.35,0.51,0.14,10.0,15.0,2.0,1.0,'Gebrauchsrasen',1005,0,1);
-- Landschaftsrasen: doityourself-gartenplanung.de: Landschaftsrasen die Hälfte des Grundbedarfs. N = advised 5.0 g N/m2 + mineralisation 10.0. P2O5, K2O, MgO from the same advice
INSERT INTO KulturID VALUES ('Ku1071',365,14,9,18,15.0,0.39,0.61,0.0,5.0,7.5,1.0,1.0,'Landschaftsrasen',1005,0,1);
-- Blumen- und Kräuterrasen: doityourself-gartenplanung.de: magere Gras-Kräuter-Mischungen erhalten keine Düngung. N = advised 0.0 g N/m2 + mineralisation 10.0. P2O5, K2O, MgO from the same advice
INSERT INTO KulturID VALUES ('Ku1072',365,14,0,0,0.0,1.0,0,0,0.0,0.0,0.0,1.0,'Blumen- und Kräuterrasen',1005,0,1);
-- Kernobst: LWG Bayerische Gartenakademie, Gartencast 1.4.2018: 4 l/m² Kompost und 100 g Hornmehl je kleinkronigem Baum; 4laendergarten.eu: 70-100 g je Kernobstbaum; 85 g x 13 % N auf ca. 4 m² Baumscheibe. N = advised 2.8 g N/m2 + mineralisation 10.0. P2O5, K2O, MgO: orchard advice for Kernobst und Strauchbeeren in bearing, soil in class C, per year: 20 kg P2O5, 80 kg K2O, 30 kg MgO per ha (class A 40 / 150 / 50) -> 2.0 / 8.0 / 3.0 g/m2 a year (LVWO Weinsberg, "Düngung im Obstbau - ein Leitfaden", Tab. 1); was the fruit's removal only, 0.5 / 2.6 / 0.17 (USDA SR Legacy, 2.0 kg/m2 fruit)
INSERT INTO KulturID VALUES ('Ku1075',365,13,0,0,12.8,1.0,0.0,0.0,2.0,8.0,3.0,1.0,'Kernobst',1006,0,1);
-- Steinobst: 4laendergarten.eu: 100-140 g Hornmehl je Steinobstbaum im Vollertrag; 120 g x 13 % N auf ca. 4 m². N = advised 3.9 g N/m2 + mineralisation 10.0. garden yield 1.5 kg/m2, P 21, K 222, Mg 11 mg/100 g fruit (USDA SR Legacy), P x 2.291 = P2O5
INSERT INTO KulturID VALUES ('Ku1076',365,13,0,0,13.9,1.0,0.0,0.0,0.7,4.0,0.27,1.0,'Steinobst',1006,0,1);
-- Beerenobst: LWG Bayerische Gartenakademie, Gartencast 1.4.2018: 2-3 l Kompost und 100 g Hornmehl je Strauch Ende März/Anfang April; 100 g x 13 % N auf ca. 1,5 m². N = advised 8.7 g N/m2 + mineralisation 10.0. P2O5, K2O, MgO: orchard advice for Kernobst und Strauchbeeren in bearing, soil in class C, per year: 20 kg P2O5, 80 kg K2O, 30 kg MgO per ha -> 2.0 / 8.0 / 3.0 g/m2 a year (LVWO Weinsberg, "Düngung im Obstbau - ein Leitfaden", Tab. 1); was the fruit's removal only, 1.0 / 3.3 / 0.22 (USDA SR Legacy, 1.0 kg/m2 fruit)
INSERT INTO KulturID VALUES ('Ku1077',365,13,0,0,18.7,1.0,0.0,0.0,2.0,8.0,3.0,1.0,'Beerenobst',1006,0,1);
-- Heidelbeere: neues-deutschland.de/Gartenpraxis: Heidelbeeren vertragen als Moorbeetpflanzen keinen Kompost; Stickstoff sparsam (ein Drittel der Beerenobstgabe), Kalkung schadet. N = advised 3.0 g N/m2 + mineralisation 10.0. garden yield 0.8 kg/m2, P 12, K 77, Mg 6 mg/100 g fruit (USDA SR Legacy), P x 2.291 = P2O5
INSERT INTO KulturID VALUES ('Ku1078',365,13,0,0,13.0,1.0,0.0,0.0,0.2,0.7,0.08,2.0,'Heidelbeere',1006,0,1);
-- Weinrebe: wie Steinobst: 4laendergarten.eu 100-140 g Hornmehl je Gehölz, auf 4 m². N = advised 3.9 g N/m2 + mineralisation 10.0. garden yield 1.0 kg/m2, P 20, K 191, Mg 7 mg/100 g fruit (USDA SR Legacy), P x 2.291 = P2O5
INSERT INTO KulturID VALUES ('Ku1079',365,13,0,0,13.9,1.0,0.0,0.0,0.5,2.3,0.12,1.0,'Weinrebe',1006,0,1);

-- Annual flowers (start date like vegetables; advised dressing + mineralisation of the season)
-- Sommerblumen: gartentechnik.de 27.06.2006 (Prachtstauden-Gabe 40 g/m² 14+7+17 als Maßstab für einjährige Beetblumen): ca. 5,6-6 g N/m²; start 15.05., 120 days, mineralisation 6.7 g/m2
INSERT INTO KulturID VALUES ('Ku1055',120,0,4,8,12.7,0.5,0.5,0.0,2.8,6.8,0.8,1.0,'Sommerblumen',1002,0,1);
-- Dahlien: gartentechnik.de 27.06.2006: anspruchsvolle Prachtstauden 40 g/m² Volldünger, dazu 3 l/m² Kompost und 40 g/m² Hornspäne (5,6 g N) als Obergrenze ~8 g N/m²; start 10.05., 140 days, mineralisation 7.5 g/m2
INSERT INTO KulturID VALUES ('Ku1056',140,0,5,10,15.5,0.47,0.23,0.3,3.0,8.0,1.0,1.0,'Dahlien',1002,0,1);
-- Gladiolen: gartentechnik.de 27.06.2006: 40 g/m² Volldünger 14+7+17 -> 5,6 g N/m²; start 25.04., 110 days, mineralisation 6.0 g/m2
INSERT INTO KulturID VALUES ('Ku1057',110,0,5,9,11.6,0.54,0.46,0.0,2.8,6.8,0.8,1.0,'Gladiolen',1002,0,1);

-- Single crops: listed under their crop; the requirement is that of the crop they belong to. The crop
-- page shows a crop with them as "Kernobst (Apfel & Birne)", so a crop's own name does not list them
-- again, and a single crop's name holds no ", " or " & " of that list.
INSERT INTO KulturID VALUES ('Ku1080',0,0,0,0,0,0,0,0,0,0,0,1.0,'Lollo rosso',1043,0,1);
INSERT INTO KulturID VALUES ('Ku1081',0,0,0,0,0,0,0,0,0,0,0,1.0,'Eichblattsalat',1043,0,1);
INSERT INTO KulturID VALUES ('Ku1082',0,0,0,0,0,0,0,0,0,0,0,1.0,'Schnittsalat',1043,0,1);
INSERT INTO KulturID VALUES ('Ku1083',0,0,0,0,0,0,0,0,0,0,0,1.0,'Schnittlauch',1009,0,1);
INSERT INTO KulturID VALUES ('Ku1084',0,0,0,0,0,0,0,0,0,0,0,1.0,'Salbei',1009,0,1);
INSERT INTO KulturID VALUES ('Ku1085',0,0,0,0,0,0,0,0,0,0,0,1.0,'Thymian',1009,0,1);
INSERT INTO KulturID VALUES ('Ku1086',0,0,0,0,0,0,0,0,0,0,0,1.0,'Zitronenmelisse',1009,0,1);
INSERT INTO KulturID VALUES ('Ku1087',0,0,0,0,0,0,0,0,0,0,0,1.0,'Minze',1009,0,1);
INSERT INTO KulturID VALUES ('Ku1088',0,0,0,0,0,0,0,0,0,0,0,1.0,'Liebstöckel',1009,0,1);
INSERT INTO KulturID VALUES ('Ku1091',0,0,0,0,0,0,0,0,0,0,0,1.0,'Apfel',1075,0,1);
INSERT INTO KulturID VALUES ('Ku1092',0,0,0,0,0,0,0,0,0,0,0,1.0,'Birne',1075,0,1);
INSERT INTO KulturID VALUES ('Ku1093',0,0,0,0,0,0,0,0,0,0,0,1.0,'Süßkirsche',1076,0,1);
INSERT INTO KulturID VALUES ('Ku1094',0,0,0,0,0,0,0,0,0,0,0,1.0,'Sauerkirsche',1076,0,1);
INSERT INTO KulturID VALUES ('Ku1095',0,0,0,0,0,0,0,0,0,0,0,1.0,'Pflaume/Zwetsche',1076,0,1);
INSERT INTO KulturID VALUES ('Ku1096',0,0,0,0,0,0,0,0,0,0,0,1.0,'Johannisbeere',1077,0,1);
INSERT INTO KulturID VALUES ('Ku1097',0,0,0,0,0,0,0,0,0,0,0,1.0,'Stachelbeere',1077,0,1);
INSERT INTO KulturID VALUES ('Ku1098',0,0,0,0,0,0,0,0,0,0,0,1.0,'Himbeere',1077,0,1);
INSERT INTO KulturID VALUES ('Ku1099',0,0,0,0,0,0,0,0,0,0,0,1.0,'Brombeere',1077,0,1);
INSERT INTO KulturID VALUES ('Ku1100',0,0,0,0,0,0,0,0,0,0,0,1.0,'Tagetes',1055,0,1);
INSERT INTO KulturID VALUES ('Ku1101',0,0,0,0,0,0,0,0,0,0,0,1.0,'Zinnie',1055,0,1);
INSERT INTO KulturID VALUES ('Ku1102',0,0,0,0,0,0,0,0,0,0,0,1.0,'Ringelblume',1055,0,1);
INSERT INTO KulturID VALUES ('Ku1103',0,0,0,0,0,0,0,0,0,0,0,1.0,'Schmuckkörbchen (Kosmee)',1055,0,1);
