-- The designers already used, which the product card lists when it opens, read along this
-- index one designer at a time.
CREATE INDEX IF NOT EXISTS product_designer ON Product (btrim(prod_designer::text));
