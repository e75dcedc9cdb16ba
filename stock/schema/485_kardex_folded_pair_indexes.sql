-- The latest kardex row of a product and warehouse, found by the keys folded to lower case and
-- compared byte by byte. A key compares as its lower-case form (that is how citext compares), so
-- the folded keys find the same rows; but a probe of the citext indexes compares, through the
-- collation, every row of the pair the leaf page holds, which costs a tenth of a millisecond
-- a probe once a product has a history, and the folded keys compare in nanoseconds.
CREATE INDEX IF NOT EXISTS kardex_folded_pair_order
  ON Kardex ((lower(kard_prod_fkey::text) COLLATE "C"), (lower(kard_almx_fkey::text) COLLATE "C"),
             kard_orde);
CREATE INDEX IF NOT EXISTS kardex_folded_pair_date
  ON Kardex ((lower(kard_prod_fkey::text) COLLATE "C"), (lower(kard_almx_fkey::text) COLLATE "C"),
             kard_data, kard_orde);
