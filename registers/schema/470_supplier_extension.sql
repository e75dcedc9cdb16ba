-- The extension record of a supplier: free fields an installation uses for its own data (the
-- Quenda installation keeps in the first text field the supplier's code in item codes).
CREATE TABLE IF NOT EXISTS Distributor_Extensao (
  diext_pkey citext PRIMARY KEY DEFAULT NEWID(),
  diext_dist_fkey citext NOT NULL,
  diext_varchar_01 citext
);
CREATE UNIQUE INDEX IF NOT EXISTS distributor_extensao_dist
  ON Distributor_Extensao (diext_dist_fkey);
