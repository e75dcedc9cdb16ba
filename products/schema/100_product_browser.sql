-- What the product browser lists and filters by beyond the product card's columns: the
-- tinting integration's colorant and base flags, the fiscal printer's rate, the stock turnover
-- type, the extension fields' dictionary, and the products' scale data and commercial
-- conditions (completed by the areas that write them).
ALTER TABLE Product
  ADD COLUMN IF NOT EXISTS prod_sc_colorante smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_sc_base smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_aliquota_ecf_bematech citext,
  ADD COLUMN IF NOT EXISTS prod_tpgir_id integer;

ALTER TABLE Product_Extensao
  ADD COLUMN IF NOT EXISTS prext_numeric_02 numeric(19,4);

-- The captions the installation gives the extension fields.
CREATE TABLE IF NOT EXISTS Product_Extensao_Dicionario (
  prexd_campo citext PRIMARY KEY,
  prexd_campo_nome citext
);

-- Stock turnover types a product may be classed under.
CREATE TABLE IF NOT EXISTS Tipo_Giro_Estoque (
  tpgir_id integer PRIMARY KEY,
  tpgir_nome citext
);

-- A product's parameters for the Toledo scales.
CREATE TABLE IF NOT EXISTS Produto_Balanca_Toledo (
  prdto_prod_fkey citext PRIMARY KEY,
  prdto_departamento citext,
  prdto_tipo_venda citext,
  prdto_dias_validade integer,
  prdto_imprimir_data_embalagem boolean,
  prdto_imprimir_data_validade boolean,
  prdto_descritivo_1 citext,
  prdto_bttar_id integer,
  prdto_btinu_id integer,
  prdto_btce1_id integer
);

-- A product's commercial conditions.
CREATE TABLE IF NOT EXISTS Produto_Condicao_Comercial (
  prcdc_pkey uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  prcdc_prod_fkey citext NOT NULL
);
CREATE INDEX IF NOT EXISTS produto_condicao_comercial_product
  ON Produto_Condicao_Comercial (prcdc_prod_fkey);

-- The directive that lets a user change products straight in the product browser's grid.
INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_form_name, fuse_desc)
SELECT upper(md5('VOQ_Function_Security:' || name)::uuid::text), name,
       'frmProduct_Maintenance', name
FROM (VALUES ('PERMITIR EDIÇÃO DIRETA NO GRID')) AS directive (name)
ON CONFLICT (fuse_pkey) DO UPDATE SET fuse_form_name = EXCLUDED.fuse_form_name;
