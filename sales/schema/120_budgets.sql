-- Budgets as their own business object: approval, revisions, prospects, the rows' dimensions
-- and converted quantities, the installments' surcharge and payer, the history's origin
-- position and approval facts, and the index the branch's budget numbering reads from its end.

ALTER TABLE Sell_Order_Budget
  ADD COLUMN IF NOT EXISTS sebu_aprovado smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebu_revisao_anterior citext,
  ADD COLUMN IF NOT EXISTS sebu_cupo_fkey citext,
  ADD COLUMN IF NOT EXISTS sebu_final_cust_fkey citext,
  ADD COLUMN IF NOT EXISTS sebu_expo_date timestamp,
  ADD COLUMN IF NOT EXISTS sebu_impresso smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebu_confirmacao_data timestamp,
  ADD COLUMN IF NOT EXISTS sebu_data_solicitacao timestamp,
  ADD COLUMN IF NOT EXISTS sebu_contato_interno citext,
  ADD COLUMN IF NOT EXISTS sebu_certificado citext,
  ADD COLUMN IF NOT EXISTS sebu_memo_op citext,
  ADD COLUMN IF NOT EXISTS sebu_fina_perc numeric(19,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebu_cust_retira smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebu_tall_reca smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebu_sell_efet_fkey citext,
  ADD COLUMN IF NOT EXISTS sebu_sepa smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebu_cust_desc citext,
  ADD COLUMN IF NOT EXISTS sebu_cust_phon citext;

ALTER TABLE Sell_Order_Budget_Iten
  ADD COLUMN IF NOT EXISTS sebi_comprimento numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebi_largura numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebi_deli_days_original integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebi_prod_buy__pric numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebi_cust_nao_contribuinte smallint,
  ADD COLUMN IF NOT EXISTS sebi_cust_stat citext;

ALTER TABLE Sell_Order_Budget_ToReceive
  ADD COLUMN IF NOT EXISTS setb_perc_acresc numeric(19,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS setb_valu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS setb_cust_fkey citext;

ALTER TABLE Sell_Order_Budget_History
  ADD COLUMN IF NOT EXISTS sbpo_bupo_orig_fkey citext,
  ADD COLUMN IF NOT EXISTS sbpo_cust_nao_contribuinte_icms smallint,
  ADD COLUMN IF NOT EXISTS sbpo_cust_stat citext;

-- The highest all-digit number of a branch, read from the end of this index.
CREATE INDEX IF NOT EXISTS sell_order_budget_numbering ON Sell_Order_Budget
  (lower(sebu_ente::text), lower(sebu_site::text), voq_digit_number(btrim(sebu_docu_numb::text)));

-- Products mounted from a technical sheet for one budget line only, until it is converted.
CREATE TABLE IF NOT EXISTS Product_Mount_Budget_Product (
  prbm_pkey citext PRIMARY KEY,
  prbm_prmo_fkey citext
);
