-- Two children, a week of diary and planner entries, milestones with photos.
-- The texts are those the app's forms store.
CREATE TABLE IF NOT EXISTS baby (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, birthday TEXT, weight TEXT, size TEXT, picture TEXT);
CREATE TABLE IF NOT EXISTS milestones (id INTEGER PRIMARY KEY AUTOINCREMENT, baby INTEGER, category TEXT, type TEXT, date TEXT, description TEXT, picture TEXT);
CREATE TABLE IF NOT EXISTS planner (id INTEGER PRIMARY KEY AUTOINCREMENT, category TEXT, type TEXT, amount TEXT, date TEXT, duration TEXT, description TEXT, picture TEXT);
CREATE TABLE IF NOT EXISTS diary (id INTEGER PRIMARY KEY AUTOINCREMENT, category TEXT, type TEXT, temperature TEXT, date TEXT, strength TEXT, duration TEXT, pain TEXT, location TEXT, symptoms TEXT, cause TEXT, medicine TEXT, description TEXT, picture TEXT);

INSERT INTO baby (name, birthday, weight, size, picture) VALUES
 ('Emma', '14.3.2025 9:40', 'Gewicht: 3350 g', 'Größe: 51 cm', '1766400000001.jpg'),
 ('Maximilian Alexander', '2.8.2022 Nacht', 'Gewicht: 3900 g', 'Größe: 54 cm', '');

INSERT INTO milestones (baby, category, type, date, description, picture) VALUES
 (1, 'turn', 'Erstes Umdrehen', '2.7.2025 Morgen', 'Vom Rücken auf den Bauch, ganz allein', '1766400000002.jpg'),
 (1, 'tooth', 'Erster Zahn', '19.10.2025 Abend', 'unten links', '1766400000003.jpg'),
 (1, 'crawl', 'Erstes Krabbeln', '3.12.2025 11:20', 'Quer durchs Wohnzimmer zur Katze', ''),
 (1, 'word', 'Erstes Wort', '5.3.2026 Mittag', '„Mama“, beim Frühstück 👨‍👩‍👧', '1766400000004.jpg'),
 (2, 'walk', 'Erste Gehversuche', '20.8.2023 16:45', 'Drei Schritte bis zum Sofa', '1766400000005.jpg');

INSERT INTO diary (category, type, temperature, date, strength, duration, pain, location, symptoms, cause, medicine, description, picture) VALUES
 ('fever', 'Fieber', 'Temperatur: 38.4°C', '17.12.2026 Abend', '', '', '', '', '', '', '', 'Müde, wenig Appetit', ''),
 ('fever', 'Fieber', 'Temperatur: 39.1°C', '18.12.2026 8:10', '', '', '', '', '', '', '', '', ''),
 ('medicine', 'Medikament', '', '18.12.2026 8:30', '', '', '', '', '', '', '', 'Fiebersaft 5 ml', '1766400000006.jpg'),
 ('fever', 'Fieber', 'Temperatur: 38.7°C', '18.12.2026 Abend', '', '', '', '', '', '', '', '', ''),
 ('fever', 'Fieber', 'Temperatur: 37.9°C', '19.12.2026 Morgen', '', '', '', '', '', '', '', 'Schon viel besser', ''),
 ('doctor', 'Arzttermin', '', '19.12.2026 10:15', '', '', '', '', '', '', '', 'Kinderärztin: Mittelohrentzündung links, in drei Tagen wieder vorstellen', ''),
 ('pain', 'Kopfschmerzen', '', '20.12.2026 14:05', 'Stärke: mittel', 'Dauer: 2 Stunden', 'Schmerzart: dumpf/drückend', 'Schmerzort: beidseitig', 'Begleitsymptome: lichtscheu', 'Auslöser: zu wenig Schlaf', '', '', ''),
 ('fever', 'Fieber', 'Temperatur: 37.2°C', '21.12.2026 Mittag', '', '', '', '', '', '', '', '', ''),
 ('waxination', 'Impfung', '', '22.12.2026 9:00', '', '', '', '', '', '', '', 'Masern, Mumps, Röteln (2. Dosis)', '1766400000007.jpg'),
 ('allergy', 'Allergie', '', '22.12.2026 Nacht', '', '', '', '', '', '', '', 'Rote Flecken nach Erdbeeren', ''),
 ('sickness', 'Erkrankung', '', '23.12.2026 7:30', '', '', '', '', '', '', '', 'Schnupfen', '');

INSERT INTO planner (category, type, amount, date, duration, description, picture) VALUES
 ('bottle', 'Stillen / Fläschchen', 'Menge: 120 ml', '17.12.2026 6:30', 'Dauer: 0 h 30 min', 'Gut getrunken', ''),
 ('sleep', 'Schlaf', '', '17.12.2026 Mittag', 'Dauer: 1 h 30 min', '', ''),
 ('glas', 'Gläschen geben', 'Menge: 190 ml', '18.12.2026 12:15', 'Dauer: 0 h 30 min', 'Karotte mit Kartoffel', '1766400000008.jpg'),
 ('diaper', 'Windeln wechseln', '', '18.12.2026 15:00', '', '', ''),
 ('bottle', 'Stillen / Fläschchen', 'Menge: 150 ml', '19.12.2026 Abend', 'Dauer: 0 h 30 min', '', ''),
 ('reminder', 'Erinnerung erstellen', '', '20.12.2026 10:00', '', 'Vitamin D nicht vergessen', ''),
 ('sleep', 'Schlaf', '', '21.12.2026 Nacht', 'Dauer: 9 h 00 min', 'Durchgeschlafen!', ''),
 ('note', 'Notiz', '', '22.12.2026 17:40', '', 'Oma kommt am Samstag zu Besuch und bringt den Kinderwagen mit', ''),
 ('diaper', 'Windeln wechseln', '', '23.12.2026 Morgen', '', '', '');
