-- Product families of three levels and the view of the family tree: one row per level-3
-- family with its level-2 and level-1 parents. A family's key is the company code followed by
-- its level codes (two characters per level).

ALTER TABLE FamilyL1
  ADD COLUMN IF NOT EXISTS fal1_code citext,
  ADD COLUMN IF NOT EXISTS fal1_desc citext;

ALTER TABLE FamilyL2
  ADD COLUMN IF NOT EXISTS fal2_fal1_fkey citext,
  ADD COLUMN IF NOT EXISTS fal2_code citext,
  ADD COLUMN IF NOT EXISTS fal2_desc citext;
CREATE INDEX IF NOT EXISTS familyl2_parent ON FamilyL2 (fal2_fal1_fkey);

ALTER TABLE FamilyL3
  ADD COLUMN IF NOT EXISTS fal3_fal2_fkey citext,
  ADD COLUMN IF NOT EXISTS fal3_code citext,
  ADD COLUMN IF NOT EXISTS fal3_desc citext;
CREATE INDEX IF NOT EXISTS familyl3_parent ON FamilyL3 (fal3_fal2_fkey);

ALTER TABLE Product
  ADD COLUMN IF NOT EXISTS prod_bar__code citext,
  ADD COLUMN IF NOT EXISTS prod_desc citext;

CREATE OR REPLACE VIEW vw_family_explorer AS
SELECT fal1_code, fal1_desc, fal2_code, fal2_desc, fal3_code, fal3_desc
FROM FamilyL3
INNER JOIN FamilyL2 ON fal3_fal2_fkey = fal2_pkey
INNER JOIN FamilyL1 ON fal2_fal1_fkey = fal1_pkey;
