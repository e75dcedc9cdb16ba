-- Lots of a product, their balances per warehouse and their movements, as the lot search
-- reads them. Each table and column is added only when missing.

CREATE TABLE IF NOT EXISTS Lote (
  lote_prod_fkey citext NOT NULL,
  lote_numero citext NOT NULL,
  PRIMARY KEY (lote_prod_fkey, lote_numero)
);
ALTER TABLE Lote
  ADD COLUMN IF NOT EXISTS lote_validade timestamp,
  ADD COLUMN IF NOT EXISTS lote_comprimento numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS lote_largura numeric(19,4) DEFAULT 0;

CREATE TABLE IF NOT EXISTS Lote_Almoxarifado (
  loax_prod_fkey citext NOT NULL,
  loax_numero citext NOT NULL,
  loax_almx_fkey citext NOT NULL,
  PRIMARY KEY (loax_almx_fkey, loax_prod_fkey, loax_numero)
);
ALTER TABLE Lote_Almoxarifado
  ADD COLUMN IF NOT EXISTS loax_saldo numeric(19,6) DEFAULT 0;

CREATE TABLE IF NOT EXISTS Kardex_Lote (
  klot_pkey citext PRIMARY KEY DEFAULT NEWID()
);
ALTER TABLE Kardex_Lote
  ADD COLUMN IF NOT EXISTS klot_prod_fkey citext,
  ADD COLUMN IF NOT EXISTS klot_lote_numero_fkey citext,
  ADD COLUMN IF NOT EXISTS klot_tipo citext,  -- 'E' entry
  ADD COLUMN IF NOT EXISTS klot_data timestamp;
CREATE INDEX IF NOT EXISTS kardex_lote_product_lot
  ON Kardex_Lote (klot_prod_fkey, klot_lote_numero_fkey, klot_data);
