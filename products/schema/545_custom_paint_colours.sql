-- The custom paint colours of the tinting module are products of their own, marked as such.
ALTER TABLE Product ADD COLUMN IF NOT EXISTS prod_sc_personalizado smallint DEFAULT 0;
