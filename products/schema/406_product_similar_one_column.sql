-- A similar product is named by prsi_prod_simi_fkey alone, the column the card, the invoicing
-- run and the product deletion read and write. The second column the table was created with
-- (prsi_simi_prod_fkey) goes; a row that named its similar product only there keeps it, in
-- prsi_prod_simi_fkey. The reference to the product is lifted while the values move, so a
-- row naming a product that is no longer registered is kept as it was, and put back as it
-- stood (checked for the rows written from now on).
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns
             WHERE table_name = 'product_similar' AND column_name = 'prsi_simi_prod_fkey') THEN
    ALTER TABLE Product_Similar DROP CONSTRAINT IF EXISTS product_similar_similar_fk;
    UPDATE Product_Similar SET prsi_prod_simi_fkey = prsi_simi_prod_fkey
      WHERE prsi_prod_simi_fkey IS NULL AND prsi_simi_prod_fkey IS NOT NULL;
    ALTER TABLE Product_Similar DROP COLUMN prsi_simi_prod_fkey;
    ALTER TABLE Product_Similar
      ADD CONSTRAINT product_similar_similar_fk FOREIGN KEY (prsi_prod_simi_fkey)
      REFERENCES Product (prod_pkey) ON DELETE CASCADE NOT VALID;
  END IF;
END $$;
