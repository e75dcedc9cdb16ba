-- The movement engine's columns: title movements with their financial code, batch and links;
-- receivable and payable titles as the builders write them; bank movements with their daily
-- numbering, reference order and the three running balances; credit accounts of customers and
-- suppliers; the day log of titles created at invoicing and at the cash desk.

ALTER TABLE Account_ToReceive_Moviment
  ADD COLUMN IF NOT EXISTS remo_simulacao_comissao smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS remo_sequ citext,
  ADD COLUMN IF NOT EXISTS remo_mofi_desc citext,
  ADD COLUMN IF NOT EXISTS remo_regi_date timestamp,
  ADD COLUMN IF NOT EXISTS remo_memo text,
  ADD COLUMN IF NOT EXISTS remo_num_cheque citext,
  ADD COLUMN IF NOT EXISTS remo_acpa_fkey citext,
  ADD COLUMN IF NOT EXISTS remo_acer_fkey citext,
  ADD COLUMN IF NOT EXISTS remo_mov_estornado_remo_fkey citext;
CREATE INDEX IF NOT EXISTS account_toreceive_moviment_sequence
  ON Account_ToReceive_Moviment (remo_tore_fkey, voq_digit_number(btrim(remo_sequ::text)));
CREATE INDEX IF NOT EXISTS account_toreceive_moviment_settlement
  ON Account_ToReceive_Moviment (remo_acer_fkey);
CREATE INDEX IF NOT EXISTS account_toreceive_moviment_batch
  ON Account_ToReceive_Moviment (voq_digit_number(btrim(remo_lote::text)));

ALTER TABLE Account_ToPay_Moviment
  ADD COLUMN IF NOT EXISTS pamo_brti_id integer,
  ADD COLUMN IF NOT EXISTS pamo_sequ citext,
  ADD COLUMN IF NOT EXISTS pamo_mofi_desc citext,
  ADD COLUMN IF NOT EXISTS pamo_regi_date timestamp,
  ADD COLUMN IF NOT EXISTS pamo_memo text,
  ADD COLUMN IF NOT EXISTS pamo_num_cheque citext,
  ADD COLUMN IF NOT EXISTS pamo_acpa_fkey citext,
  ADD COLUMN IF NOT EXISTS pamo_acer_fkey citext,
  ADD COLUMN IF NOT EXISTS pamo_mov_estornado_pamo_fkey citext;
CREATE INDEX IF NOT EXISTS account_topay_moviment_sequence
  ON Account_ToPay_Moviment (pamo_topa_fkey, voq_digit_number(btrim(pamo_sequ::text)));
CREATE INDEX IF NOT EXISTS account_topay_moviment_batch
  ON Account_ToPay_Moviment (voq_digit_number(btrim(pamo_lote::text)));

ALTER TABLE Account_ToReceive
  ADD COLUMN IF NOT EXISTS tore_ente citext,
  ADD COLUMN IF NOT EXISTS tore_year citext,
  ADD COLUMN IF NOT EXISTS tore_code citext,
  ADD COLUMN IF NOT EXISTS tore_memo text,
  ADD COLUMN IF NOT EXISTS tore_othe_tax__valu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tore_dela_tax__valu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tore_acco_fkey citext,
  ADD COLUMN IF NOT EXISTS tore_foac_fkey citext,
  ADD COLUMN IF NOT EXISTS tore_stat citext,
  ADD COLUMN IF NOT EXISTS tore_sequ citext,
  ADD COLUMN IF NOT EXISTS tore_vivi_fkey citext,
  ADD COLUMN IF NOT EXISTS tore_oser_fkey citext,
  ADD COLUMN IF NOT EXISTS tore_acer_fkey citext,
  ADD COLUMN IF NOT EXISTS tore_afpg_fkey citext,
  ADD COLUMN IF NOT EXISTS tore_regi_empl_fkey citext,
  ADD COLUMN IF NOT EXISTS tore_auditado smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tore_crca_fkey citext,
  ADD COLUMN IF NOT EXISTS tore_crdmg_id integer,
  ADD COLUMN IF NOT EXISTS tore_numero_autorizacao citext,
  ADD COLUMN IF NOT EXISTS tore_sequ_final smallint DEFAULT 1;
CREATE INDEX IF NOT EXISTS account_toreceive_code_number
  ON Account_ToReceive (voq_digit_number(btrim(tore_code::text)));
CREATE INDEX IF NOT EXISTS account_toreceive_sell_order ON Account_ToReceive (tore_vivi_fkey);

ALTER TABLE Account_ToPay
  ADD COLUMN IF NOT EXISTS topa_ente citext,
  ADD COLUMN IF NOT EXISTS topa_year citext,
  ADD COLUMN IF NOT EXISTS topa_code citext,
  ADD COLUMN IF NOT EXISTS topa_mofi_fkey citext,
  ADD COLUMN IF NOT EXISTS topa_paid_valu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS topa_disc_valu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS topa_othe_tax__valu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS topa_dela_tax__valu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS topa_orig_due__date timestamp,
  ADD COLUMN IF NOT EXISTS topa_acco_fkey citext,
  ADD COLUMN IF NOT EXISTS topa_foac_fkey citext,
  ADD COLUMN IF NOT EXISTS topa_stat citext,
  ADD COLUMN IF NOT EXISTS topa_sequ citext,
  ADD COLUMN IF NOT EXISTS topa_vivi_fkey citext,
  ADD COLUMN IF NOT EXISTS topa_acer_fkey citext,
  ADD COLUMN IF NOT EXISTS topa_regi_empl_fkey citext,
  ADD COLUMN IF NOT EXISTS topa_doc_arrecadacao_autent_bancaria citext,
  ADD COLUMN IF NOT EXISTS topa_proj_fkey integer;
CREATE INDEX IF NOT EXISTS account_topay_code_number
  ON Account_ToPay (voq_digit_number(btrim(topa_code::text)));

ALTER TABLE Bank_Account_Moviment
  ADD COLUMN IF NOT EXISTS bamo_data_seri citext,
  ADD COLUMN IF NOT EXISTS bamo_sequ citext,
  ADD COLUMN IF NOT EXISTS bamo_data_regi timestamp,
  ADD COLUMN IF NOT EXISTS bamo_data_pred timestamp,
  ADD COLUMN IF NOT EXISTS bamo_data_bank timestamp,
  ADD COLUMN IF NOT EXISTS bamo_conc smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS bamo_data_refe timestamp,
  ADD COLUMN IF NOT EXISTS bamo_sequ_refe integer,
  ADD COLUMN IF NOT EXISTS bamo_sald numeric(19,4),
  ADD COLUMN IF NOT EXISTS bamo_sald_conc numeric(19,4),
  ADD COLUMN IF NOT EXISTS bamo_sald_notc numeric(19,4),
  ADD COLUMN IF NOT EXISTS bamo_hist citext,
  ADD COLUMN IF NOT EXISTS bamo_chave_transf citext,
  ADD COLUMN IF NOT EXISTS bamo_mov_estornado_bamo_fkey citext,
  ADD COLUMN IF NOT EXISTS bamo_hifn_fkey citext,
  ADD COLUMN IF NOT EXISTS bamo_acpa_fkey citext;
-- An account's latest movement, of all, of the reconciled or of the unreconciled ones, is read
-- from the end of these indexes; the daily series from the third.
CREATE INDEX IF NOT EXISTS bank_account_moviment_order
  ON Bank_Account_Moviment (bamo_bacc_fkey, bamo_data_refe DESC NULLS LAST,
                            bamo_sequ_refe DESC NULLS LAST);
CREATE INDEX IF NOT EXISTS bank_account_moviment_kind_order
  ON Bank_Account_Moviment (bamo_bacc_fkey, bamo_conc, bamo_data_refe DESC NULLS LAST,
                            bamo_sequ_refe DESC NULLS LAST);
CREATE INDEX IF NOT EXISTS bank_account_moviment_series
  ON Bank_Account_Moviment (bamo_bacc_fkey, bamo_data_seri, voq_digit_number(btrim(bamo_sequ::text)));
CREATE INDEX IF NOT EXISTS bank_account_moviment_reversed
  ON Bank_Account_Moviment (bamo_mov_estornado_bamo_fkey);
CREATE INDEX IF NOT EXISTS bank_account_moviment_checks_movement
  ON Bank_Account_Moviment_Checks (bach_bamo_fkey);

ALTER TABLE Bank_Account
  ADD COLUMN IF NOT EXISTS bacc_ente citext,
  ADD COLUMN IF NOT EXISTS bacc_site citext,
  ADD COLUMN IF NOT EXISTS bacc_site_alia citext,
  ADD COLUMN IF NOT EXISTS bacc_mana_name citext,
  ADD COLUMN IF NOT EXISTS bacc_mana_phon citext,
  ADD COLUMN IF NOT EXISTS bacc_mana_inet_mail citext,
  ADD COLUMN IF NOT EXISTS bacc_mana_birt_date timestamp,
  ADD COLUMN IF NOT EXISTS bacc_mone_limi numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS bacc_base_mont_cost numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS bacc_type citext,
  ADD COLUMN IF NOT EXISTS bacc_regi_date timestamp,
  ADD COLUMN IF NOT EXISTS bacc_end__date timestamp,
  ADD COLUMN IF NOT EXISTS bacc_memo text,
  ADD COLUMN IF NOT EXISTS bacc_jo11 numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS bacc_jo21 citext,
  ADD COLUMN IF NOT EXISTS bacc_jo31 citext,
  ADD COLUMN IF NOT EXISTS bacc_jo41 timestamp,
  ADD COLUMN IF NOT EXISTS bacc_type_cnab citext,
  ADD COLUMN IF NOT EXISTS bacc_site_fkey citext,
  ADD COLUMN IF NOT EXISTS bacc_apenas_especie smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS bacc_cust_fkey citext,
  ADD COLUMN IF NOT EXISTS bacc_dist_fkey citext;
CREATE INDEX IF NOT EXISTS bank_account_customer ON Bank_Account (bacc_cust_fkey);
CREATE INDEX IF NOT EXISTS bank_account_supplier ON Bank_Account (bacc_dist_fkey);

ALTER TABLE Invoice_Moviment_Day
  ADD COLUMN IF NOT EXISTS invd_data_regi timestamp,
  ADD COLUMN IF NOT EXISTS invd_fiou_fkey citext,
  ADD COLUMN IF NOT EXISTS invd_topa_fkey citext,
  ADD COLUMN IF NOT EXISTS invd_pay_carteira smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS invd_seri citext,
  ADD COLUMN IF NOT EXISTS invd_csac_fkey citext;

-- Rows hanging on a title that its deletion removes or releases.
ALTER TABLE Account_Comission
  ADD COLUMN IF NOT EXISTS acom_tore_fkey citext;
ALTER TABLE Checks_Account
  ADD COLUMN IF NOT EXISTS chac_chec_fkey citext,
  ADD COLUMN IF NOT EXISTS chac_topa_fkey citext;
ALTER TABLE Report_Account_Retroative
  ADD COLUMN IF NOT EXISTS acre_topa_fkey citext;
CREATE TABLE IF NOT EXISTS Account_ToPay_Renegotiation (
  repa_pkey citext PRIMARY KEY DEFAULT NEWID(),
  repa_old__topa_fkey citext,
  repa_new__topa_fkey citext
);
CREATE TABLE IF NOT EXISTS CDM_Comissao (
  cdmc_pkey citext PRIMARY KEY DEFAULT NEWID(),
  cdmc_topa_fkey citext
);
CREATE TABLE IF NOT EXISTS Pre_Account_ToPay (
  prap_pkey citext PRIMARY KEY DEFAULT NEWID(),
  prap_topa_fkey citext,
  prap_close_date timestamp
);
CREATE TABLE IF NOT EXISTS QIX_Bordero_Titulos (
  brti_id integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  brti_topa_fkey citext
);
CREATE TABLE IF NOT EXISTS Account_ToPay_Sispag (
  topsp_pkey citext PRIMARY KEY DEFAULT NEWID(),
  topsp_topa_fkey citext
);

-- Card rebate rules per payment type, card brand and instalment count.
CREATE TABLE IF NOT EXISTS Account_Payment_Type_Restr (
  acptr_pkey citext PRIMARY KEY DEFAULT NEWID(),
  acptr_acpa_fkey citext,
  acptr_crca_pkey citext,
  acptr_restricao_qtde integer,
  acptr_percentual_rebate numeric(19,4) DEFAULT 0
);

-- Payments received in a financial settlement.
CREATE TABLE IF NOT EXISTS Acerto_Financeiro_Pagamento (
  afpg_pkey citext PRIMARY KEY DEFAULT NEWID(),
  afpg_acer_fkey citext,
  afpg_acpa_fkey citext,
  afpg_valor numeric(19,4) DEFAULT 0
);

-- The rows the receipt templates print, one per copy ("0" the first); `site` names the branch
-- whose data the receipt shows.
CREATE TABLE IF NOT EXISTS Recibo_Aux (
  Campo1 citext PRIMARY KEY,
  site citext
);
INSERT INTO Recibo_Aux (Campo1) VALUES ('0'), ('1') ON CONFLICT DO NOTHING;

-- The authorised amount of a borderô item, which a batch settlement of it lowers.
ALTER TABLE QIX_Bordero_Titulos
  ADD COLUMN IF NOT EXISTS brti_valor_autorizado numeric(19,4) DEFAULT 0;
