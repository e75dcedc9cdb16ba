-- The product class's members: price-list criteria and contract price history, the
-- transparency-law rates, the product's grade, extinguisher and cylinder links, and the
-- product tables a product deletion removes. Tables other issues may complete are created
-- only when missing.

ALTER TABLE Product
  ADD COLUMN IF NOT EXISTS prod_codigo_resumido citext,
  ADD COLUMN IF NOT EXISTS prod_desc_ecf citext,
  ADD COLUMN IF NOT EXISTS prod_pgdsd_id integer,
  ADD COLUMN IF NOT EXISTS prod_aliquota_transparencia numeric(19,4),
  ADD COLUMN IF NOT EXISTS prod_trib_situ_a citext,
  ADD COLUMN IF NOT EXISTS prod_tage_fkey citext,
  ADD COLUMN IF NOT EXISTS prod_extin_grade_prod_fkey citext,
  ADD COLUMN IF NOT EXISTS prod_extin_grade_oper_fkey citext,
  ADD COLUMN IF NOT EXISTS prod_cilin_grade_prod_fkey citext,
  ADD COLUMN IF NOT EXISTS prod_cilin_exsrc_id citext;

CREATE INDEX IF NOT EXISTS product_grade_parent ON Product (prod_grade_pai_prod_fkey)
  WHERE prod_grade_pai_prod_fkey IS NOT NULL;
CREATE INDEX IF NOT EXISTS product_extinguisher_link ON Product (prod_extin_grade_prod_fkey)
  WHERE prod_extin_grade_prod_fkey IS NOT NULL;
CREATE INDEX IF NOT EXISTS product_cylinder_link ON Product (prod_cilin_grade_prod_fkey)
  WHERE prod_cilin_grade_prod_fkey IS NOT NULL;

ALTER TABLE Unit_Measure ADD COLUMN IF NOT EXISTS unme_only_int smallint DEFAULT 0;

-- Criteria that assign a price list by state, ICMS contribution and branch.
CREATE TABLE IF NOT EXISTS Criterios_Lista_Preco (
  crtpv_pkey citext PRIMARY KEY DEFAULT NEWID(),
  crtpv_uf citext,                    -- I any, D same state as the branch, F other, or a state
  crtpv_contribuinte_icms citext,     -- I any, S contributors, N final consumers
  crtpv_filial citext,
  crtpv_lista_preco integer,
  crtpv_lista_obrigatoria smallint DEFAULT 0
);

CREATE TABLE IF NOT EXISTS Customer_Price_History (
  cprh_pkey citext PRIMARY KEY DEFAULT NEWID(),
  cprh_cupr_fkey citext,
  cprh_preco_antigo numeric(19,4),
  cprh_novo_preco numeric(19,4),
  cprh_cuse_fkey citext,
  cprh_regi_date timestamp
);
CREATE INDEX IF NOT EXISTS customer_price_history_price ON Customer_Price_History (cprh_cupr_fkey);
CREATE INDEX IF NOT EXISTS customer_price_product ON Customer_Price (cupr_prod_fkey, cupr_cust_fkey);

CREATE TABLE IF NOT EXISTS Tabela_Lei_Transparencia (
  ltra_pkey citext PRIMARY KEY DEFAULT NEWID(),
  ltra_codigo citext,
  ltra_tipo integer DEFAULT 0,
  ltra_aliquota_federal_nacional numeric(19,4) DEFAULT 0,
  ltra_aliquota_federal_importado numeric(19,4) DEFAULT 0,
  ltra_aliquota_estadual numeric(19,4) DEFAULT 0,
  ltra_aliquota_municipal numeric(19,4) DEFAULT 0
);
CREATE INDEX IF NOT EXISTS tabela_lei_transparencia_code ON Tabela_Lei_Transparencia (ltra_codigo, ltra_tipo);

-- Grade models' split rows (maintained by the grade configuration screens).
CREATE TABLE IF NOT EXISTS Produto_Grade_Desdobramento (
  pgdsd_id integer PRIMARY KEY,
  pgdsd_progr_id integer,
  pgdsd_nivel integer,
  pgdsd_inativo smallint DEFAULT 0,
  pgdsd_complemento_codigo citext,
  pgdsd_complemento_descricao citext
);

-- Extinguisher and cylinder services.
CREATE TABLE IF NOT EXISTS Operations_And_Activities (
  oper_pkey citext PRIMARY KEY,
  oper_servico_prod_fkey citext,
  oper_os_extin_gera_produto smallint DEFAULT 0
);
CREATE TABLE IF NOT EXISTS Extin_Tipo_Agente_Extintor (
  tage_pkey citext PRIMARY KEY,
  tage_desc citext
);
CREATE TABLE IF NOT EXISTS Product_Grade_Servico (
  pgsv_pkey citext PRIMARY KEY DEFAULT NEWID(),
  pgsv_prod_fkey citext,
  pgsv_servico_prod_fkey citext,
  pgsv_preco_venda numeric(19,4)
);
CREATE INDEX IF NOT EXISTS product_grade_servico_product ON Product_Grade_Servico (pgsv_prod_fkey, pgsv_servico_prod_fkey);
CREATE TABLE IF NOT EXISTS Extin_Servico_Cilindro (
  exsrc_id integer PRIMARY KEY,
  exsrc_nome citext,
  exsrc_sigla citext,
  exsrc_unidade citext
);

-- Product tables removed with the product.
CREATE TABLE IF NOT EXISTS Product_Historicos_Fiscais (
  prhi_pkey citext PRIMARY KEY DEFAULT NEWID(),
  prhi_prod_fkey citext
);
CREATE INDEX IF NOT EXISTS product_historicos_fiscais_product ON Product_Historicos_Fiscais (prhi_prod_fkey);
CREATE TABLE IF NOT EXISTS Product_Similar (
  prsi_pkey citext PRIMARY KEY DEFAULT NEWID(),
  prsi_prod_fkey citext,
  prsi_simi_prod_fkey citext
);
CREATE INDEX IF NOT EXISTS product_similar_product ON Product_Similar (prsi_prod_fkey);
CREATE TABLE IF NOT EXISTS Product_Techinical (
  prte_pkey citext PRIMARY KEY DEFAULT NEWID(),
  prte_prod_fkey citext
);
CREATE INDEX IF NOT EXISTS product_techinical_product ON Product_Techinical (prte_prod_fkey);
CREATE TABLE IF NOT EXISTS Product_Extensao (
  prext_pkey citext PRIMARY KEY DEFAULT NEWID(),
  prext_prod_fkey citext
);
CREATE INDEX IF NOT EXISTS product_extensao_product ON Product_Extensao (prext_prod_fkey);
