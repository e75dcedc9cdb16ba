-- What the supplier record's purchase history reads: the description of the inbound item as
-- the document names it and the movement type of the purchase order.
ALTER TABLE Fiscal_Document_In_Item
  ADD COLUMN IF NOT EXISTS fiit_prod_desc citext;
ALTER TABLE Buy_Order
  ADD COLUMN IF NOT EXISTS buyo_moty_fkey citext;
CREATE INDEX IF NOT EXISTS buy_order_distributor_date ON Buy_Order (buyo_dist_fkey, buyo_regi_date);
