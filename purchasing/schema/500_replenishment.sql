-- The replenishment run's work tables: one set for the whole database, refilled whole by each
-- run inside its transaction (a second run waits for the first), so a reader always sees one
-- complete run. One row per stock row of the chosen warehouse, addressed by product.
CREATE TABLE IF NOT EXISTS Report_Necessidade_Compra (
  stoc_pkey citext,
  prod_pkey citext,
  prod_fact_fkey citext,
  prod_fal3_fkey citext,
  prod_bar__code citext,
  prod_desc citext,
  prod_type citext,
  prod_prmo_fkey varchar(36),
  prod_prco_fkey varchar(36),
  stoc_actu_qty numeric(28,10) DEFAULT 0,
  stoc_lock_qty numeric(28,10) DEFAULT 0,
  Encomendado numeric(28,10) DEFAULT 0,
  prod_min__qty numeric(28,10) DEFAULT 0,
  prod_max__qty numeric(28,10) DEFAULT 0,
  Necessidade numeric(28,10) DEFAULT 0,
  Prod_Unit citext,
  prod_tipr_fkey citext,
  em_producao numeric(28,10) DEFAULT 0,
  dist_preferencial_fkey citext,
  Empenho_Indireto numeric(28,10) DEFAULT 0,
  em_quarentena numeric(28,10) DEFAULT 0,
  stoc_almx_fkey citext   -- set only on the rows the indirect reservations added
);
CREATE INDEX IF NOT EXISTS report_necessidade_compra_product
  ON Report_Necessidade_Compra (prod_pkey);
CREATE INDEX IF NOT EXISTS report_necessidade_compra_code
  ON Report_Necessidade_Compra (prod_bar__code);

-- One row per path from an assembled product with a need to one of its leaf components.
CREATE TABLE IF NOT EXISTS Report_Necessidade_Compra_Empenho_Indireto (
  Pkey citext PRIMARY KEY DEFAULT NEWID(),
  Necessidade_prod_pkey_fkey citext,
  prod_pkey citext,
  Empenho_Indireto numeric(28,10) DEFAULT 0,
  Em_Producao numeric(28,10) DEFAULT 0,
  Multiplicador numeric(28,10) DEFAULT 0
);
CREATE INDEX IF NOT EXISTS report_necessidade_compra_indireto_product
  ON Report_Necessidade_Compra_Empenho_Indireto (prod_pkey);

-- The preferred supplier of each product with a need.
CREATE INDEX IF NOT EXISTS product_quotation_preferred ON Product_Quotation (proq_prod_fkey)
  WHERE proq_preferencial;
