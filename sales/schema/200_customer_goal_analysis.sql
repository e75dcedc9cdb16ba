-- The customer goal analysis: the carried-out visits of sellers to customers it counts, and the
-- sellers' commission shares of an order that give the proportional sale of one installation.
CREATE TABLE IF NOT EXISTS Seller_Inspection (
  sein_pkey citext PRIMARY KEY DEFAULT NEWID(),
  sein_cust_fkey citext,
  sein_sell_fkey citext,
  sein_date timestamp,
  sein_efetivada smallint DEFAULT 0
);
CREATE INDEX IF NOT EXISTS seller_inspection_customer_date
  ON Seller_Inspection (sein_cust_fkey, sein_date);

ALTER TABLE RUVO_Report_Sell_Order_Comission_Seller
  ADD COLUMN IF NOT EXISTS ruvorp_sell_fkey citext,
  ADD COLUMN IF NOT EXISTS ruvorp_total_liquido numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ruvorp_participacao numeric(19,4) DEFAULT 0;
CREATE INDEX IF NOT EXISTS ruvo_report_commission_order
  ON RUVO_Report_Sell_Order_Comission_Seller (ruvorp_vivi_fkey);
