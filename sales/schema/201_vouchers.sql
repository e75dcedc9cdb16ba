-- Customer vouchers: what each item copies of its product, its position, its stock posting
-- and its repricing; the link's own key and quantity; the installments' order. Codes are
-- unique per branch, so two saves can never keep the same number.
ALTER TABLE Buyer_Account_Iten
  ADD COLUMN IF NOT EXISTS buai_prod_alia citext,
  ADD COLUMN IF NOT EXISTS buai_prod_fact_fkey citext,
  ADD COLUMN IF NOT EXISTS buai_prod_trib_situ citext,
  ADD COLUMN IF NOT EXISTS buai_order integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS buai_qty_liberado numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS buai_kard_fkey citext,
  ADD COLUMN IF NOT EXISTS buai_unit_pric_original numeric(19,4),
  ADD COLUMN IF NOT EXISTS buai_unit_pric_upda_date timestamp,
  ADD COLUMN IF NOT EXISTS buai_unit_pric_upda_cuse_fkey citext;
ALTER TABLE Buyer_Account_Iten ALTER COLUMN buai_qty_cancelado SET DEFAULT 0;

ALTER TABLE Buyer_Account
  ADD COLUMN IF NOT EXISTS buac_site citext;

ALTER TABLE Buyer_Account_Sell_Order
  ADD COLUMN IF NOT EXISTS buse_buai_fkey citext,
  ADD COLUMN IF NOT EXISTS buse_seli_fkey citext,
  ADD COLUMN IF NOT EXISTS buse_pkey citext DEFAULT NEWID(),
  ADD COLUMN IF NOT EXISTS buse_qty numeric(19,4);
CREATE INDEX IF NOT EXISTS buyer_account_sell_order_item ON Buyer_Account_Sell_Order (buse_buai_fkey);

-- The installments the billing of a voucher will follow, in the order they were given.
CREATE TABLE IF NOT EXISTS Buyer_Account_ToReceive (
  buto_pkey citext PRIMARY KEY DEFAULT NEWID(),
  buto_buac_fkey citext,
  buto_sequ integer,
  buto_days smallint,
  buto_perc double precision
);
ALTER TABLE Buyer_Account_ToReceive
  ADD COLUMN IF NOT EXISTS buto_sequ integer;
CREATE INDEX IF NOT EXISTS buyer_account_toreceive_voucher ON Buyer_Account_ToReceive (buto_buac_fkey);

-- Which document item took which voucher item's quantity.
ALTER TABLE Fiscal_Document_Out_Buyer_Account
  ADD COLUMN IF NOT EXISTS fiba_fiot_fkey citext,
  ADD COLUMN IF NOT EXISTS fiba_buac_fkey citext;
CREATE INDEX IF NOT EXISTS fiscal_document_out_buyer_account_item
  ON Fiscal_Document_Out_Buyer_Account (fiba_buai_fkey);

CREATE UNIQUE INDEX IF NOT EXISTS buyer_account_branch_code ON Buyer_Account (buac_site, buac_code);
CREATE INDEX IF NOT EXISTS buyer_account_date ON Buyer_Account (buac_regi_date);

-- The right that lets a user cancel a voucher's pending balance belongs to the voucher screen
-- and its menu.
UPDATE VOQ_Function_Security SET fuse_form_name = 'frmBuyer_Account',
  fuse_menu = 'mnuFaturamentoBuac'
WHERE fuse_function_name = 'PERMITIR CANCELAMENTO';
