-- The extension fields of a product's tool with the installation's names for them, and the
-- attribute values a product's technical sheet uses (one per attribute definition), as the
-- production console reads them.
CREATE TABLE IF NOT EXISTS Ferramentas_Extensao (
  frext_pkey citext PRIMARY KEY DEFAULT NEWID(),
  frext_ferra_id integer,
  frext_numeric_01 numeric(19,6),
  frext_numeric_02 numeric(19,6),
  frext_numeric_03 numeric(19,6),
  frext_numeric_04 numeric(19,6)
);
CREATE INDEX IF NOT EXISTS ferramentas_extensao_tool ON Ferramentas_Extensao (frext_ferra_id);
CREATE TABLE IF NOT EXISTS Ferramentas_Extensao_Dicionario (
  fexdc_campo citext PRIMARY KEY,
  fexdc_campo_nome citext
);
CREATE TABLE IF NOT EXISTS Product_Mount_Attributes_Used (
  pmat_pkey citext PRIMARY KEY DEFAULT NEWID(),
  pmat_prod_fkey citext,
  pmat_patd_fkey citext,
  pmat_padv_fkey citext
);
CREATE INDEX IF NOT EXISTS product_mount_attributes_used_product
  ON Product_Mount_Attributes_Used (pmat_prod_fkey, pmat_patd_fkey);
