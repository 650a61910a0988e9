-- Over the fixture: its first child, the one the dose helper opens with, born a few weeks ago.
UPDATE baby SET birthday = '20.11.2026 6:15', weight = 'Gewicht: 3350 g' WHERE id = 1;
