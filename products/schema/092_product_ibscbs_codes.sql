-- The product's own IBS/CBS situation code and classification, used when the movement type
-- names none, and as the codes of the regular-taxation group.
ALTER TABLE Product
  ADD COLUMN IF NOT EXISTS prod_IBSCBS_cstic_id citext,
  ADD COLUMN IF NOT EXISTS prod_IBSCBS_cClassTrib citext;
