-- Lot movements beside the kardex rows that carry a lot, the lot's overall balance and
-- length derived from them, and the lots picked for a sale-order item before invoicing.

ALTER TABLE Lote
  ADD COLUMN IF NOT EXISTS lote_saldo numeric(19,6) DEFAULT 0;

ALTER TABLE Kardex_Lote
  ADD COLUMN IF NOT EXISTS klot_qtde numeric(19,6),
  ADD COLUMN IF NOT EXISTS klot_memo citext,
  ADD COLUMN IF NOT EXISTS klot_fiot_fkey citext,
  ADD COLUMN IF NOT EXISTS klot_fiou_fkey citext,
  ADD COLUMN IF NOT EXISTS klot_fiin_fkey citext,
  ADD COLUMN IF NOT EXISTS klot_fiit_fkey citext,
  ADD COLUMN IF NOT EXISTS klot_prom_fkey citext,
  ADD COLUMN IF NOT EXISTS klot_prhy_fkey citext,
  ADD COLUMN IF NOT EXISTS klot_osit_fkey citext,
  ADD COLUMN IF NOT EXISTS klot_oser_fkey citext,
  ADD COLUMN IF NOT EXISTS klot_kard_fkey bigint,
  ADD COLUMN IF NOT EXISTS klot_auto smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS klot_comprimento numeric(19,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS klot_largura numeric(19,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS klot_pai_retorno_klot_fkey citext;
CREATE INDEX IF NOT EXISTS kardex_lote_kardex ON Kardex_Lote (klot_kard_fkey);
CREATE INDEX IF NOT EXISTS kardex_lote_parent ON Kardex_Lote (klot_pai_retorno_klot_fkey);

CREATE TABLE IF NOT EXISTS Sell_Order_Iten_Fat_Series (
  sift_pkey citext PRIMARY KEY DEFAULT NEWID(),
  sift_selected_tag citext,
  sift_seli_fkey citext,
  sift_lote_numero_fkey citext,
  sift_qtde numeric(19,6),
  sift_regi_date timestamp
);
CREATE INDEX IF NOT EXISTS sell_order_iten_fat_series_item ON Sell_Order_Iten_Fat_Series (sift_seli_fkey);
-- A lot's rebuild deletes and rewrites its warehouse rows by product and lot number.
CREATE INDEX IF NOT EXISTS lote_almoxarifado_product_lot
  ON Lote_Almoxarifado (loax_prod_fkey, loax_numero);
