-- A word inside any of the product's codes or its fantasy name (the search of every code at
-- once) is found through trigram indexes too, not by reading every product.
CREATE INDEX IF NOT EXISTS product_alia_words ON Product USING gin (voq_unaccent(prod_alia::text) gin_trgm_ops);
CREATE INDEX IF NOT EXISTS product_gtin_words ON Product USING gin (voq_unaccent(prod_codigo_gtin::text) gin_trgm_ops);
CREATE INDEX IF NOT EXISTS product_maker_code_words ON Product USING gin (voq_unaccent(prod_codigo_fabricante::text) gin_trgm_ops);

-- The description order is sorted after the match: an index in that order leads the planner to
-- walk it row by row looking for matches, which for a prefix means reading every product
-- before it.
DROP INDEX IF EXISTS product_desc_order;
