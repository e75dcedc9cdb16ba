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
  ADD COLUMN IF NOT EXISTS sebu_cust_phon citext,
  ADD COLUMN IF NOT EXISTS sebu_acco_fkey citext,
  ADD COLUMN IF NOT EXISTS sebu_foac_fkey citext,
  ADD COLUMN IF NOT EXISTS sebu_clend_id bigint,
  ADD COLUMN IF NOT EXISTS sebu_crass_id bigint,
  ADD COLUMN IF NOT EXISTS sebu_comissao_memo citext,
  ADD COLUMN IF NOT EXISTS sebu_cust_comissao_base_perc numeric(19,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebu_cust_comissao_base_perc_v2 numeric(19,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebu_cust_deli_cpf_cnpj citext,
  ADD COLUMN IF NOT EXISTS sebu_cust_deli_ident citext,
  ADD COLUMN IF NOT EXISTS sebu_cust_deli_entrega_xml smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebu_jo01 numeric(19,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebu_seguro_moeda_estrangeira numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebu_sell_1_participacao_perc numeric(19,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebu_sell_2_participacao_perc numeric(19,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebu_sell_3_participacao_perc numeric(19,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebu_sell_4_participacao_perc numeric(19,6) DEFAULT 0;

ALTER TABLE Sell_Order_Budget_Iten
  ADD COLUMN IF NOT EXISTS sebi_comprimento numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebi_largura numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebi_deli_days_original integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebi_prod_buy__pric numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebi_cust_nao_contribuinte smallint,
  ADD COLUMN IF NOT EXISTS sebi_cust_stat citext,
  ADD COLUMN IF NOT EXISTS sebi_seri_numb citext,
  ADD COLUMN IF NOT EXISTS sebi_prod_alia citext,
  ADD COLUMN IF NOT EXISTS sebi_prod_trib_situ_a citext,
  ADD COLUMN IF NOT EXISTS sebi_prod_trib_situ citext,
  ADD COLUMN IF NOT EXISTS sebi_prod_desc_tecn_en citext,
  ADD COLUMN IF NOT EXISTS sebi_prod_desc_tecn_es citext,
  ADD COLUMN IF NOT EXISTS sebi_deli_date timestamp,
  ADD COLUMN IF NOT EXISTS sebi_pre_preco_lista numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebi_acompanhamento citext,
  ADD COLUMN IF NOT EXISTS sebi_tipo citext,
  ADD COLUMN IF NOT EXISTS sebi_fator_liquidez numeric(19,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebi_comi_base_perc numeric(19,6) DEFAULT 100,
  ADD COLUMN IF NOT EXISTS sebi_sell1_comi numeric(19,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebi_sell2_comi numeric(19,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebi_sell3_comi numeric(19,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebi_sell4_comi numeric(19,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebi_preco_moeda_estrangeira_orig numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebi_sell2_fkey citext,
  ADD COLUMN IF NOT EXISTS sebi_sell3_fkey citext,
  ADD COLUMN IF NOT EXISTS sebi_sell4_fkey citext,
  ADD COLUMN IF NOT EXISTS sebi_sell_2_participacao_perc numeric(19,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebi_sell_3_participacao_perc numeric(19,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebi_sell_4_participacao_perc numeric(19,6) DEFAULT 0;

-- What a budget for a prospect takes as its delivery address.
ALTER TABLE Customer_Potential
  ADD COLUMN IF NOT EXISTS cupo_adrr citext,
  ADD COLUMN IF NOT EXISTS cupo_numb citext,
  ADD COLUMN IF NOT EXISTS cupo_comp citext,
  ADD COLUMN IF NOT EXISTS cupo_zip citext,
  ADD COLUMN IF NOT EXISTS cupo_neib citext,
  ADD COLUMN IF NOT EXISTS cupo_city citext,
  ADD COLUMN IF NOT EXISTS cupo_stat citext,
  ADD COLUMN IF NOT EXISTS cupo_coun citext;

ALTER TABLE Sell_Order_Budget_ToReceive
  ADD COLUMN IF NOT EXISTS setb_perc_acresc numeric(19,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS setb_valu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS setb_cust_fkey citext;

ALTER TABLE Sell_Order_Budget_History
  ADD COLUMN IF NOT EXISTS sbpo_bupo_orig_fkey citext,
  ADD COLUMN IF NOT EXISTS sbpo_cust_nao_contribuinte_icms smallint,
  ADD COLUMN IF NOT EXISTS sbpo_cust_stat citext,
  ADD COLUMN IF NOT EXISTS sbpo_email citext,
  ADD COLUMN IF NOT EXISTS sbpo_telefone citext;

-- The highest all-digit number of a branch, read from the end of this index.
CREATE INDEX IF NOT EXISTS sell_order_budget_numbering ON Sell_Order_Budget
  (lower(sebu_ente::text), lower(sebu_site::text), voq_digit_number(btrim(sebu_docu_numb::text)));

-- Products mounted from a technical sheet for one budget line only, until it is converted.
CREATE TABLE IF NOT EXISTS Product_Mount_Budget_Product (
  prbm_pkey citext PRIMARY KEY,
  prbm_prmo_fkey citext
);
