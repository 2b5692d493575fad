-- Organic substances of the compost and manure page: OS1001 compost (per litre), OS1002-OS1006 manures
-- (per kg fresh). menge = recommended yearly amount per m2. N = nitrogen available in the year of
-- application (total N x minimum efficiency of DueV Anlage 3: composts 5 %, cattle, horse and sheep
-- Festmist 25 %, poultry and rabbit Festmist 30 %, Huehnertrockenkot 60 %); P2O5, K2O and Mg (as MgO) as
-- total contents, which the page credits against the crop's base requirement.
-- Compost: green-waste compost per t dry matter 12 kg N, 8 P2O5, 13 K2O, 8 MgO, 600 g/l fresh at 60 %
--   dry matter (kompostberatung.ch, Qualitaet und Naehrstoffe) -> 0.36 kg DM/l: 4.3 g N (0.22 available),
--   2.9 g P2O5, 4.7 g K2O, 2.9 g MgO per litre; 3 l/m2 a year (DLR Rheinland-Pfalz garden advice).
-- Cattle manure: 5.0 kg N, 3.2 kg P2O5 per t (Duengebehoerde Niedersachsen, Naehrstoffgehalte in
--   organischen Duengern, Rindermist, 23 % DM).
-- K2O and MgO of the manures and the contents of horse, sheep, poultry and rabbit manure: usual advisory
--   values of the German manure tables (LfL Bayern Basisdaten 2019, Tab. 5, as cited in garden advice);
--   not checked against the primary table here.
-- Amounts: 2 kg/m2 stable manure on vegetable beds (gartenfreunde.de, Obstgehoelze duengen: 3-4 l/m2),
--   poultry manure a tenth of that.
INSERT INTO OrgSubID VALUES ('OS1001','Kompost',3,0.22,2.9,4.7,2.9);
INSERT INTO OrgSubID VALUES ('OS1002','Rindermist',2,1.25,3.2,7.0,1.8);
INSERT INTO OrgSubID VALUES ('OS1003','Pferdemist',2,1.1,3.0,7.5,1.5);
INSERT INTO OrgSubID VALUES ('OS1004','Schafmist',1.5,1.9,3.5,9.0,2.0);
INSERT INTO OrgSubID VALUES ('OS1005','Hühnermist, getrocknet',0.2,12.0,20.0,20.0,6.0);
INSERT INTO OrgSubID VALUES ('OS1006','Kaninchenmist',1,2.1,4.0,7.0,2.5);
