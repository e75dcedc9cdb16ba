-- The counter sale: when the delivery of an order started and finished (the server's clock), and
-- the order of the day by branch that its maintenance list reads.
ALTER TABLE Sell_Order
  ADD COLUMN IF NOT EXISTS vivi_delivery_start timestamp,
  ADD COLUMN IF NOT EXISTS vivi_delivery_end timestamp;
CREATE INDEX IF NOT EXISTS sell_order_site_issue ON Sell_Order (vivi_site, vivi_regi_date);
CREATE INDEX IF NOT EXISTS sell_order_budget_site_issue
  ON Sell_Order_Budget (sebu_site, sebu_regi_date);
