-- The technical sheet (bill of materials): who created a sheet header and when, its lock, the
-- memo and export date of its items and the raw-or-intermediate mark of an item.
ALTER TABLE Product_Mount
  ADD COLUMN IF NOT EXISTS prmo_memo citext,
  ADD COLUMN IF NOT EXISTS prmo_regi_date timestamp,
  ADD COLUMN IF NOT EXISTS prmo_cuse_fkey citext,
  ADD COLUMN IF NOT EXISTS prmo_expo_date timestamp,
  ADD COLUMN IF NOT EXISTS prmo_sell1_comi numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prmo_sell2_comi numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prmo_taxg_fkey citext,
  ADD COLUMN IF NOT EXISTS prmo_bloqueado smallint;

-- Quantities per unit of the parent are kept with up to ten decimals, as the sheet shows them.
ALTER TABLE Product_Mount_Iten
  ALTER COLUMN prmi_qty TYPE numeric(28,10),
  ADD COLUMN IF NOT EXISTS prmi_memo citext,
  ADD COLUMN IF NOT EXISTS prmi_expo_date timestamp,
  ADD COLUMN IF NOT EXISTS prmi_bruto_intermediario smallint NOT NULL DEFAULT 0;
CREATE INDEX IF NOT EXISTS product_mount_iten_offline
  ON Product_Mount_Iten (prmi_offline_prmo_fkey) WHERE prmi_offline_prmo_fkey IS NOT NULL;
CREATE INDEX IF NOT EXISTS product_sheet ON Product (prod_prmo_fkey)
  WHERE prod_prmo_fkey IS NOT NULL;

ALTER TABLE Product ADD COLUMN IF NOT EXISTS prod_isento_fci smallint DEFAULT 0;

-- Intermediate items whose balance counts towards a raw item, in a ratio 1 x n: one row per
-- pair, never the product itself, the ratio above zero.
CREATE TABLE Product_Mount_BI (
  pmbi_pkey citext PRIMARY KEY DEFAULT NEWID(),
  pmbi_prod_fkey citext NOT NULL,
  pmbi_prod_intermediario_fkey citext NOT NULL,
  pmbi_relacao numeric(19,4) NOT NULL CHECK (pmbi_relacao > 0),
  CHECK (pmbi_prod_fkey <> pmbi_prod_intermediario_fkey),
  UNIQUE (pmbi_prod_fkey, pmbi_prod_intermediario_fkey)
);

-- The structure printed by the sheet's second layout: one row per node below the product, kept
-- apart per login session so that two workstations printing at once never mix their rows.
CREATE TABLE Report_Ficha_Tecnica (
  rfht_pkey citext PRIMARY KEY DEFAULT NEWID(),
  rfht_sessa_id bigint,
  rfht_prod_pai_fkey citext,
  rfht_nivel integer,
  rfht_container smallint DEFAULT 0,
  rfht_order integer,
  rfht_prmi_fkey citext
);
CREATE INDEX report_ficha_tecnica_session ON Report_Ficha_Tecnica (rfht_sessa_id, rfht_order);

-- Changing a technical sheet, and locking or unlocking one, are released by holders of these.
INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_form_name, fuse_desc)
SELECT upper(md5('VOQ_Function_Security:' || name)::uuid::text), name, 'frmProduct_FichaTecnica',
       description
FROM (VALUES
  ('PODE ALTERAR FICHA TECNICA', 'Criar ou alterar fichas técnicas de produtos'),
  ('BLOQUEAR FICHA TECNICA', 'Bloquear a ficha técnica de um produto contra alterações'),
  ('DESBLOQUEAR FICHA TECNICA', 'Desbloquear a ficha técnica de um produto')
) AS directive (name, description)
ON CONFLICT (fuse_pkey) DO NOTHING;
