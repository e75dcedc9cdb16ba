-- What the customer card reads for its lists and its navigation: the sales regions and the
-- service-order types (early: their registers complete them), and the indexes behind the
-- first, last, previous and next buttons by code and by accent-blind name.
CREATE TABLE IF NOT EXISTS Region (
  regi_pkey citext PRIMARY KEY,
  regi_desc citext
);

CREATE TABLE IF NOT EXISTS OS_Tipo (
  osti_pkey citext PRIMARY KEY,
  osti_desc citext
);

CREATE INDEX IF NOT EXISTS customer_code_navigation
  ON Customer (cust_code, cust_pkey);
CREATE INDEX IF NOT EXISTS customer_desc_navigation
  ON Customer (voq_unaccent(cust_desc::text), cust_pkey);
CREATE INDEX IF NOT EXISTS customer_business_group ON Customer (btrim(cust_grupo_empresarial::text));
