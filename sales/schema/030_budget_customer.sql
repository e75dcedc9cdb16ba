-- The budget columns the customer search reads for a customer's latest budget, and the index
-- that finds it.
ALTER TABLE Sell_Order_Budget
  ADD COLUMN IF NOT EXISTS sebu_regi_date timestamp,
  ADD COLUMN IF NOT EXISTS sebu_cust_fkey citext;
CREATE INDEX sell_order_budget_cust_date ON Sell_Order_Budget (sebu_cust_fkey, sebu_regi_date DESC);
