-- The counter sale: when the delivery of an order started and finished (the server's clock), and
-- the order of the day by branch that its maintenance list reads.
ALTER TABLE Sell_Order
  ADD COLUMN IF NOT EXISTS vivi_delivery_start timestamp,
  ADD COLUMN IF NOT EXISTS vivi_delivery_end timestamp;
CREATE INDEX IF NOT EXISTS sell_order_site_issue ON Sell_Order (vivi_site, vivi_regi_date);
CREATE INDEX IF NOT EXISTS sell_order_budget_site_issue
  ON Sell_Order_Budget (sebu_site, sebu_regi_date);

-- The ready-for-delivery notices of orders and their answers, written by an outside service;
-- the counter deletes an order's notices when it changes the order's seller.
CREATE TABLE IF NOT EXISTS Pronto_Envio (
  prsd_pkey citext PRIMARY KEY DEFAULT NEWID(),
  prsd_vivi_fkey citext,
  prsd_regi_date timestamp
);
CREATE INDEX IF NOT EXISTS pronto_envio_order ON Pronto_Envio (prsd_vivi_fkey);
CREATE TABLE IF NOT EXISTS Pronto_Retorno (
  prrt_pkey citext PRIMARY KEY DEFAULT NEWID(),
  prrt_prsd_fkey citext,
  prrt_regi_date timestamp
);
CREATE INDEX IF NOT EXISTS pronto_retorno_notice ON Pronto_Retorno (prrt_prsd_fkey);
