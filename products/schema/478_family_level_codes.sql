-- Families written without their level codes (by the register import of earlier versions) get
-- them from their keys: the company code, then two characters per level. The family tree and
-- the product card's family picker build a family's key from these codes.
UPDATE FamilyL1 SET fal1_code = RIGHT(fal1_pkey, 2)
 WHERE COALESCE(fal1_code, '') = '' AND LENGTH(fal1_pkey) = 4;
UPDATE FamilyL2 SET fal2_code = RIGHT(fal2_pkey, 2)
 WHERE COALESCE(fal2_code, '') = '' AND LENGTH(fal2_pkey) = 6;
UPDATE FamilyL3 SET fal3_code = RIGHT(fal3_pkey, 2)
 WHERE COALESCE(fal3_code, '') = '' AND LENGTH(fal3_pkey) = 8;
