-- What the customer card reads besides the customer row: the required-data switches of the
-- customer types, the customers' service contracts with their products, the contact and
-- supplier columns the card copies addresses and data from. Tables and columns that later
-- registers complete are declared here with the columns the card needs.
ALTER TABLE Customer_Type
  ADD COLUMN IF NOT EXISTS cuty_obrg_cnpj_cpf smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_cnpj_endereco smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_ie_rg smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_adrr smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_city smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_stat smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_phon smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_ramo smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_sell1 smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_sell2 smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_data_nasc smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_email_comerc smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_email_nfe smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_email_cobranca smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_canal smallint NOT NULL DEFAULT 0;

-- A customer's service contracts by hours and their products; the contract window completes
-- them.
CREATE TABLE IF NOT EXISTS Customer_Contract (
  cuct_pkey citext PRIMARY KEY,
  cuct_cust_fkey citext NOT NULL,
  cuct_descricao citext,
  cuct_vigencia_inicio timestamp
);
CREATE INDEX IF NOT EXISTS customer_contract_customer
  ON Customer_Contract (cuct_cust_fkey, cuct_descricao);

CREATE TABLE IF NOT EXISTS Customer_Contract_Product (
  cctp_pkey citext PRIMARY KEY,
  cctp_cuct_fkey citext NOT NULL REFERENCES Customer_Contract (cuct_pkey),
  cctp_prod_fkey citext
);
CREATE INDEX IF NOT EXISTS customer_contract_product_contract
  ON Customer_Contract_Product (cctp_cuct_fkey);

-- The address of a contact person.
ALTER TABLE Contact
  ADD COLUMN IF NOT EXISTS cont_id citext,
  ADD COLUMN IF NOT EXISTS cont_desc citext,
  ADD COLUMN IF NOT EXISTS cont_adrr citext,
  ADD COLUMN IF NOT EXISTS cont_numb citext,
  ADD COLUMN IF NOT EXISTS cont_neib citext,
  ADD COLUMN IF NOT EXISTS cont_comp citext,
  ADD COLUMN IF NOT EXISTS cont_city citext,
  ADD COLUMN IF NOT EXISTS cont_zip citext,
  ADD COLUMN IF NOT EXISTS cont_stat citext,
  ADD COLUMN IF NOT EXISTS cont_coun citext;

-- The supplier's columns a new customer takes from it.
ALTER TABLE Distributor
  ADD COLUMN IF NOT EXISTS dist_coun citext,
  ADD COLUMN IF NOT EXISTS dist_docu_03 citext,
  ADD COLUMN IF NOT EXISTS dist_suframa citext,
  ADD COLUMN IF NOT EXISTS dist_fax citext,
  ADD COLUMN IF NOT EXISTS dist_nfe_mail citext;
