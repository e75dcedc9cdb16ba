-- Sales orders keep their customer: a customer named on one cannot be deleted. With them, the
-- columns and tables the customer card's histories of orders, budgets and vouchers read, with
-- what is known of them so far; each is added only when missing.
ALTER TABLE Sell_Order
  ADD COLUMN IF NOT EXISTS vivi_cust_fkey citext,
  ADD COLUMN IF NOT EXISTS vivi_moty_fkey citext,
  ADD COLUMN IF NOT EXISTS vivi_tall_fkey citext,
  ADD COLUMN IF NOT EXISTS vivi_carr_fkey citext;
CREATE INDEX IF NOT EXISTS sell_order_customer_date ON Sell_Order (vivi_cust_fkey, vivi_regi_date DESC);
ALTER TABLE Sell_Order
  ADD CONSTRAINT sell_order_customer_fk FOREIGN KEY (vivi_cust_fkey)
  REFERENCES Customer (cust_pkey);

CREATE TABLE IF NOT EXISTS Sell_Order_Iten (
  seli_pkey citext PRIMARY KEY
);
ALTER TABLE Sell_Order_Iten
  ADD COLUMN IF NOT EXISTS seli_vivi_fkey citext,
  ADD COLUMN IF NOT EXISTS seli_prod_fkey citext,
  ADD COLUMN IF NOT EXISTS seli_prod_desc citext,
  ADD COLUMN IF NOT EXISTS seli_qty_total numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS seli_unit_pric numeric(19,4) DEFAULT 0;
CREATE INDEX IF NOT EXISTS sell_order_iten_order ON Sell_Order_Iten (seli_vivi_fkey);

-- Budgets: their seller, movement type and position, and their items.
ALTER TABLE Sell_Order_Budget
  ADD COLUMN IF NOT EXISTS sebu_sell_fkey citext,
  ADD COLUMN IF NOT EXISTS sebu_moty_fkey citext,
  ADD COLUMN IF NOT EXISTS sebu_bupo_fkey citext;

CREATE TABLE IF NOT EXISTS Sell_Order_Budget_Iten (
  sebi_pkey citext PRIMARY KEY
);
ALTER TABLE Sell_Order_Budget_Iten
  ADD COLUMN IF NOT EXISTS sebi_sebu_fkey citext,
  ADD COLUMN IF NOT EXISTS sebi_prod_fkey citext,
  ADD COLUMN IF NOT EXISTS sebi_prod_desc citext,
  ADD COLUMN IF NOT EXISTS sebi_qty_total numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebi_unit_pric numeric(19,4) DEFAULT 0;
CREATE INDEX IF NOT EXISTS sell_order_budget_iten_budget ON Sell_Order_Budget_Iten (sebi_sebu_fkey);

ALTER TABLE Budget_Position
  ADD COLUMN IF NOT EXISTS bupo_desc citext;

-- Vouchers of goods a customer's buyer took, and their items with the quantities closed
-- (billed) and cancelled so far.
CREATE TABLE IF NOT EXISTS Buyer_Account (
  buac_pkey citext PRIMARY KEY
);
ALTER TABLE Buyer_Account
  ADD COLUMN IF NOT EXISTS buac_code citext,
  ADD COLUMN IF NOT EXISTS buac_regi_date timestamp,
  ADD COLUMN IF NOT EXISTS buac_cust_fkey citext,
  ADD COLUMN IF NOT EXISTS buac_sell_fkey citext;
CREATE INDEX IF NOT EXISTS buyer_account_customer ON Buyer_Account (buac_cust_fkey);

CREATE TABLE IF NOT EXISTS Buyer_Account_Iten (
  buai_pkey citext PRIMARY KEY
);
ALTER TABLE Buyer_Account_Iten
  ADD COLUMN IF NOT EXISTS buai_buac_fkey citext,
  ADD COLUMN IF NOT EXISTS buai_prod_fkey citext,
  ADD COLUMN IF NOT EXISTS buai_prod_bar__code citext,
  ADD COLUMN IF NOT EXISTS buai_prod_desc citext,
  ADD COLUMN IF NOT EXISTS buai_qty numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS buai_qty_fechado numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS buai_qty_cancelado numeric(19,4) DEFAULT 0;
CREATE INDEX IF NOT EXISTS buyer_account_iten_voucher ON Buyer_Account_Iten (buai_buac_fkey);

-- The seller columns the histories read (the seller register adds them too).
ALTER TABLE seller
  ADD COLUMN IF NOT EXISTS sell_alia citext,
  ADD COLUMN IF NOT EXISTS sell_inativo smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_free_pv smallint DEFAULT 0;
