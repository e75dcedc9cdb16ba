-- The Quenda order entry: when a budget's seller split was last rewritten.
ALTER TABLE QUENDA_Sell_Order_Budget_Seller
  ADD COLUMN IF NOT EXISTS asobsl_upda_date timestamp;
