-- The visit report: the visit type of a seller's visit, from the type descriptions that several
-- tables share, told apart by the owning table's column prefix ('sein' for the visits).
CREATE TABLE IF NOT EXISTS voq_typedescription (
  tyde_pkey citext PRIMARY KEY,
  tyde_tabl citext NOT NULL,
  tyde_desc citext
);
CREATE INDEX IF NOT EXISTS voq_typedescription_table ON voq_typedescription (tyde_tabl, tyde_desc);

ALTER TABLE Seller_Inspection ADD COLUMN IF NOT EXISTS sein_tyde_fkey citext;
