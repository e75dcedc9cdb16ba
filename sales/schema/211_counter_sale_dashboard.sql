-- The delivery dashboard of the counter: the answers to the ready-for-delivery notices (their
-- code and date, and the catalogue of answers, written by an outside service) and the orders
-- whose delivery is not concluded.
ALTER TABLE Pronto_Retorno
  ADD COLUMN IF NOT EXISTS prrt_prrp_fkey integer,
  ADD COLUMN IF NOT EXISTS prrt_data_retorno timestamp;
CREATE INDEX IF NOT EXISTS pronto_retorno_answers
  ON Pronto_Retorno (prrt_prsd_fkey, prrt_data_retorno DESC);
CREATE TABLE IF NOT EXISTS Pronto_Respostas (
  prrp_pkey integer PRIMARY KEY,
  prrp_desc citext
);
CREATE INDEX IF NOT EXISTS sell_order_open_deliveries
  ON Sell_Order (vivi_regi_date) WHERE vivi_delivery_end IS NULL;
