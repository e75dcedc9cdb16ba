-- What the pre-save checks of budgets and orders read of a saved budget: its condition, value,
-- carrier, payment name, transport profile, channel and order type, its lines' list prices and the
-- customer's order numbers, and its payment plan.
ALTER TABLE Sell_Order_Budget
  ADD COLUMN IF NOT EXISTS sebu_tall_fkey citext,
  ADD COLUMN IF NOT EXISTS sebu_carr_fkey citext,
  ADD COLUMN IF NOT EXISTS sebu_carr_paid citext,
  ADD COLUMN IF NOT EXISTS sebu_valu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebu_nome_pgto citext,
  ADD COLUMN IF NOT EXISTS sebu_ptran_id citext,
  ADD COLUMN IF NOT EXISTS sebu_redespacho_carr_fkey citext,
  ADD COLUMN IF NOT EXISTS sebu_sopo_fkey citext,
  ADD COLUMN IF NOT EXISTS sebu_cana_fkey citext;
ALTER TABLE Sell_Order_Budget_Iten
  ADD COLUMN IF NOT EXISTS sebi_orig_pric numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebi_cust_invo citext;
CREATE TABLE IF NOT EXISTS Sell_Order_Budget_ToReceive (
  setb_pkey citext PRIMARY KEY DEFAULT NEWID(),
  setb_sebu_fkey citext,
  setb_days integer DEFAULT 0,
  setb_perc numeric(19,6) DEFAULT 0
);
CREATE INDEX IF NOT EXISTS sell_order_budget_toreceive_budget
  ON Sell_Order_Budget_ToReceive (setb_sebu_fkey);
