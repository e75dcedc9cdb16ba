-- Agronomic prescriptions the invoicing run makes for the products that need one, and the
-- products' standards they refer to.
CREATE TABLE IF NOT EXISTS padroes (
  padr_pkey citext PRIMARY KEY DEFAULT NEWID(),
  padr_prod_fkey citext
);
CREATE INDEX IF NOT EXISTS padroes_product ON padroes (padr_prod_fkey);

CREATE TABLE IF NOT EXISTS Receitas (
  rece_pkey citext PRIMARY KEY DEFAULT NEWID(),
  rece_fiou_fkey citext,
  rece_prod_fkey citext,
  rece_data_regi timestamp,
  rece_stat citext,
  rece_padr_fkey citext
);
CREATE INDEX IF NOT EXISTS receitas_document ON Receitas (rece_fiou_fkey);

-- The name a payment type takes on the fiscal devices' receipts.
ALTER TABLE Account_Payment_Type
  ADD COLUMN IF NOT EXISTS acpa_nome_ecf citext;

-- A similar product moved out of a warehouse of its own when the product is invoiced: which
-- warehouse and how much of the similar product per unit sold.
ALTER TABLE Product_Similar
  ADD COLUMN IF NOT EXISTS prsi_almx_fkey citext,
  ADD COLUMN IF NOT EXISTS prsi_quantidade numeric(19,6);

-- What a customer voucher made by the invoicing run records: who took the goods, the order's
-- movement type, terms and series, its items' prices and warehouse and their order items, and
-- its installments. Codes are numbered per branch.
ALTER TABLE Buyer_Account
  ADD COLUMN IF NOT EXISTS buac_site citext,
  ADD COLUMN IF NOT EXISTS buac_buye_name citext,
  ADD COLUMN IF NOT EXISTS buac_memo citext,
  ADD COLUMN IF NOT EXISTS buac_moty_fkey citext,
  ADD COLUMN IF NOT EXISTS buac_tall_fkey citext,
  ADD COLUMN IF NOT EXISTS buac_seri citext,
  ADD COLUMN IF NOT EXISTS buac_cuse_fkey citext;
CREATE INDEX IF NOT EXISTS buyer_account_code
  ON Buyer_Account (buac_site, voq_digit_number(btrim(buac_code::text)));

ALTER TABLE Buyer_Account_Iten
  ADD COLUMN IF NOT EXISTS buai_prod_unit citext,
  ADD COLUMN IF NOT EXISTS buai_unit_pric numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS buai_disc_perc_embutido numeric(19,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS buai_almx_fkey citext,
  ADD COLUMN IF NOT EXISTS buai_seli_fkey citext;

ALTER TABLE Buyer_Account_Sell_Order
  ADD COLUMN IF NOT EXISTS buse_buai_fkey citext,
  ADD COLUMN IF NOT EXISTS buse_seli_fkey citext;

