-- Delivery postponements of an order line: the new expected date, the reason and memo, the day
-- of the postponement and who registered it.
ALTER TABLE Sell_Order_Iten_Prorrogation
  ADD COLUMN IF NOT EXISTS soip_regi_date timestamp,
  ADD COLUMN IF NOT EXISTS soip_deli_date timestamp,
  ADD COLUMN IF NOT EXISTS soip_reason citext,
  ADD COLUMN IF NOT EXISTS soip_memo citext,
  ADD COLUMN IF NOT EXISTS soip_cuse_fkey citext;
CREATE INDEX IF NOT EXISTS sell_order_iten_prorrogation_day
  ON Sell_Order_Iten_Prorrogation (soip_regi_date);

-- The customer's acceptance of an order or a budget: its memo beside the date.
ALTER TABLE Sell_Order ADD COLUMN IF NOT EXISTS vivi_confirmacao_memo citext;
ALTER TABLE Sell_Order_Budget ADD COLUMN IF NOT EXISTS sebu_confirmacao_memo citext;
