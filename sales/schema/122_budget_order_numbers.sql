-- Two free numbers of a budget that one customisation carries into the order made from it.
ALTER TABLE Sell_Order_Budget
  ADD COLUMN IF NOT EXISTS sebu_joke_numeric_01 numeric(19,4),
  ADD COLUMN IF NOT EXISTS sebu_joke_numeric_02 numeric(19,4);
ALTER TABLE Sell_Order
  ADD COLUMN IF NOT EXISTS vivi_joke_numeric_01 numeric(19,4),
  ADD COLUMN IF NOT EXISTS vivi_joke_numeric_02 numeric(19,4);
