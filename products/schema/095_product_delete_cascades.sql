-- Rows that belong to one product go with it when the product is deleted: the service prices
-- it holds and the similar-product links on either side, by foreign keys. NOT VALID: rows left
-- by deletes before this file are not checked, new rows are.
ALTER TABLE Product_Grade_Servico
  ADD CONSTRAINT product_grade_servico_product_fk FOREIGN KEY (pgsv_prod_fkey)
  REFERENCES Product (prod_pkey) ON DELETE CASCADE NOT VALID;
ALTER TABLE Product_Similar
  ADD CONSTRAINT product_similar_product_fk FOREIGN KEY (prsi_prod_fkey)
  REFERENCES Product (prod_pkey) ON DELETE CASCADE NOT VALID;
ALTER TABLE Product_Similar
  ADD CONSTRAINT product_similar_similar_fk FOREIGN KEY (prsi_prod_simi_fkey)
  REFERENCES Product (prod_pkey) ON DELETE CASCADE NOT VALID;

-- The price logs and the service prices that name the product as their service are written
-- for keys that need not be stored products (imports, tests of the pricing core): they are
-- removed with the product by the delete itself rather than constrained on insert.
CREATE OR REPLACE FUNCTION product_delete_owned_rows() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM Produto_Preco_Log WHERE prplg_prod_fkey = OLD.prod_pkey;
  DELETE FROM Product_Grade_Servico WHERE pgsv_servico_prod_fkey = OLD.prod_pkey;
  RETURN OLD;
END;
$$;
CREATE INDEX IF NOT EXISTS product_grade_servico_service
  ON Product_Grade_Servico (pgsv_servico_prod_fkey);
DROP TRIGGER IF EXISTS product_delete_owned_rows ON Product;
CREATE TRIGGER product_delete_owned_rows AFTER DELETE ON Product
  FOR EACH ROW EXECUTE FUNCTION product_delete_owned_rows();
