-- The product columns and the product's neighbours that the product search lists and filters
-- by: manufacturers, the three family levels, product types, prescription products and the
-- references customers and suppliers give a product. Tables and columns other issues may
-- complete are created only when missing.

CREATE EXTENSION IF NOT EXISTS pg_trgm;

ALTER TABLE Product
  ADD COLUMN IF NOT EXISTS prod_bar__code citext,          -- the product's code
  ADD COLUMN IF NOT EXISTS prod_codigo_fabricante citext,
  ADD COLUMN IF NOT EXISTS prod_codigo_gtin citext,
  ADD COLUMN IF NOT EXISTS prod_desc citext,
  ADD COLUMN IF NOT EXISTS prod_alia citext,               -- fantasy name
  ADD COLUMN IF NOT EXISTS prod_unit citext,
  ADD COLUMN IF NOT EXISTS prod_defa_tax1 numeric(19,4),   -- default ICMS rate, percent
  ADD COLUMN IF NOT EXISTS prod_defa_tax2 numeric(19,4),   -- default IPI rate, percent
  ADD COLUMN IF NOT EXISTS prod_localizacao citext,
  ADD COLUMN IF NOT EXISTS prod_sell_price numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_sell_pric2 numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_sell_pric3 numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_sell_pric4 numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_fisc_clas citext,          -- NCM
  ADD COLUMN IF NOT EXISTS prod_min__qty numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_max__qty numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_prco_fkey citext,          -- composition (confection)
  ADD COLUMN IF NOT EXISTS prod_prca_fkey citext,          -- series
  ADD COLUMN IF NOT EXISTS prod_fact_fkey citext,          -- manufacturer
  ADD COLUMN IF NOT EXISTS prod_fal3_fkey citext,          -- third family level
  ADD COLUMN IF NOT EXISTS prod_type citext DEFAULT '2',   -- '2' active, '4' inactive
  ADD COLUMN IF NOT EXISTS prod_service smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_sc_produto smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_progr_id integer,          -- set on grade parents
  ADD COLUMN IF NOT EXISTS prod_grade_pai_prod_fkey citext,  -- set on grade children
  ADD COLUMN IF NOT EXISTS prod_acabado smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_consumo_proprio smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_importado smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_materia_prima smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_memo citext,
  ADD COLUMN IF NOT EXISTS prod_memo_alerta citext,
  ADD COLUMN IF NOT EXISTS prod_regi_date timestamp DEFAULT GETDATE(),
  ADD COLUMN IF NOT EXISTS prod_upda_date timestamp;

-- Accent- and case-blind matching: the prefix searches use the pattern indexes, a word inside
-- the text the trigram indexes.
CREATE INDEX IF NOT EXISTS product_desc_search ON Product (voq_unaccent(prod_desc::text) text_pattern_ops);
CREATE INDEX IF NOT EXISTS product_desc_words ON Product USING gin (voq_unaccent(prod_desc::text) gin_trgm_ops);
CREATE INDEX IF NOT EXISTS product_code_search ON Product (voq_unaccent(prod_bar__code::text) text_pattern_ops);
CREATE INDEX IF NOT EXISTS product_code_words ON Product USING gin (voq_unaccent(prod_bar__code::text) gin_trgm_ops);
CREATE INDEX IF NOT EXISTS product_gtin_search ON Product (voq_unaccent(prod_codigo_gtin::text) text_pattern_ops);
CREATE INDEX IF NOT EXISTS product_maker_code_search ON Product (voq_unaccent(prod_codigo_fabricante::text) text_pattern_ops);
CREATE INDEX IF NOT EXISTS product_alia_search ON Product (voq_unaccent(prod_alia::text) text_pattern_ops);
CREATE INDEX IF NOT EXISTS product_location_search ON Product (voq_unaccent(prod_localizacao::text) text_pattern_ops);
CREATE INDEX IF NOT EXISTS product_desc_order ON Product (prod_desc, prod_pkey);
CREATE INDEX IF NOT EXISTS product_created ON Product (prod_regi_date DESC, prod_pkey);
CREATE INDEX IF NOT EXISTS product_updated ON Product (prod_upda_date DESC, prod_pkey);

CREATE TABLE IF NOT EXISTS Factory (
  fact_pkey citext PRIMARY KEY,
  fact_desc citext
);
CREATE INDEX IF NOT EXISTS factory_desc_search ON Factory (voq_unaccent(fact_desc::text) text_pattern_ops);

CREATE TABLE IF NOT EXISTS FamilyL1 (
  fal1_pkey citext PRIMARY KEY,
  fal1_desc citext
);

CREATE TABLE IF NOT EXISTS FamilyL2 (
  fal2_pkey citext PRIMARY KEY,
  fal2_fal1_fkey citext,
  fal2_desc citext
);

CREATE TABLE IF NOT EXISTS FamilyL3 (
  fal3_pkey citext PRIMARY KEY,
  fal3_fal2_fkey citext,
  fal3_desc citext
);

CREATE TABLE IF NOT EXISTS Product_Type (
  tipr_code citext PRIMARY KEY,
  tipr_desc citext
);

-- Products that a prescription may be made of.
CREATE TABLE IF NOT EXISTS Product_Receita (
  prre_pkey citext PRIMARY KEY,
  prre_prod_fkey citext
);
CREATE INDEX IF NOT EXISTS product_receita_product ON Product_Receita (prre_prod_fkey);

-- The code and description a customer, or a supplier, gives a product.
CREATE TABLE IF NOT EXISTS Customer_Product (
  cusp_pkey citext PRIMARY KEY,
  cusp_prod_fkey citext,
  cusp_cust_fkey citext,
  cusp_refe citext,
  cusp_prod_desc citext
);
CREATE INDEX IF NOT EXISTS customer_product_product ON Customer_Product (cusp_prod_fkey, cusp_cust_fkey);
CREATE INDEX IF NOT EXISTS customer_product_refe_search ON Customer_Product (voq_unaccent(cusp_refe::text) text_pattern_ops);

CREATE TABLE IF NOT EXISTS Distributor_Product (
  disp_pkey citext PRIMARY KEY,
  disp_prod_fkey citext,
  disp_dist_fkey citext,
  disp_refe citext,
  disp_prod_desc citext
);
CREATE INDEX IF NOT EXISTS distributor_product_product ON Distributor_Product (disp_prod_fkey, disp_pkey);
CREATE INDEX IF NOT EXISTS distributor_product_refe_words ON Distributor_Product USING gin (voq_unaccent(disp_refe::text) gin_trgm_ops);
