-- The product search's remaining modes read an index each: the products of the manufacturers
-- whose name starts with the text, the start of a customer's or a supplier's description or
-- reference, the references of the one customer or supplier chosen, and the latest created or
-- updated products in the order the list shows them (newest first, products without a date
-- last).
CREATE INDEX IF NOT EXISTS product_manufacturer ON Product (prod_fact_fkey);
CREATE INDEX IF NOT EXISTS customer_product_desc_search ON Customer_Product (voq_unaccent(cusp_prod_desc::text) text_pattern_ops);
CREATE INDEX IF NOT EXISTS distributor_product_refe_search ON Distributor_Product (voq_unaccent(disp_refe::text) text_pattern_ops);
CREATE INDEX IF NOT EXISTS customer_product_customer ON Customer_Product (cusp_cust_fkey);
CREATE INDEX IF NOT EXISTS distributor_product_supplier ON Distributor_Product (disp_dist_fkey);
CREATE INDEX IF NOT EXISTS distributor_product_desc_search ON Distributor_Product (voq_unaccent(disp_prod_desc::text) text_pattern_ops);

DROP INDEX IF EXISTS product_created;
DROP INDEX IF EXISTS product_updated;
CREATE INDEX IF NOT EXISTS product_latest_created ON Product (prod_regi_date DESC NULLS LAST, prod_pkey);
CREATE INDEX IF NOT EXISTS product_latest_updated ON Product (prod_upda_date DESC NULLS LAST, prod_pkey);
