-- The commission work tables: each row carries the workstation that computed it, and a new
-- calculation replaces only that workstation's rows. One line per commissionable settlement
-- movement; per invoice item and seller, the gross commission and the commission net of taxes.
ALTER TABLE Account_Comission
  ADD COLUMN IF NOT EXISTS acom_docu_numb citext,
  ADD COLUMN IF NOT EXISTS acom_cust_fkey citext,
  ADD COLUMN IF NOT EXISTS acom_cust_desc citext,
  ADD COLUMN IF NOT EXISTS acom_data_venc timestamp,
  ADD COLUMN IF NOT EXISTS acom_data_quit timestamp,
  ADD COLUMN IF NOT EXISTS acom_tipo citext,
  ADD COLUMN IF NOT EXISTS acom_mofi_fkey citext,
  ADD COLUMN IF NOT EXISTS acom_mofi_desc citext,
  ADD COLUMN IF NOT EXISTS acom_sell_fkey citext,
  ADD COLUMN IF NOT EXISTS acom_base_comi numeric(19,4),
  ADD COLUMN IF NOT EXISTS acom_aliq_comi numeric(19,4),
  ADD COLUMN IF NOT EXISTS acom_valo_comi numeric,
  ADD COLUMN IF NOT EXISTS acom_comp_name citext;
CREATE INDEX IF NOT EXISTS account_comission_workstation
  ON Account_Comission (acom_comp_name, acom_sell_fkey, acom_data_quit);

CREATE TABLE IF NOT EXISTS Account_Comission_Item (
  acci_pkey citext PRIMARY KEY DEFAULT NEWID(),
  acci_fiou_fkey citext,
  acci_fiot_fkey citext,
  acci_total_produtos numeric(19,4),
  acci_representatividade numeric,
  acci_valor_quitado numeric(19,4),
  acci_base_comissao numeric(19,4),
  acci_sell_fkey citext,
  acci_sell_comi numeric(19,4),
  acci_valor_comissao numeric,
  acci_prod_fkey citext,
  acci_comp_name citext
);
CREATE INDEX IF NOT EXISTS account_comission_item_workstation
  ON Account_Comission_Item (acci_comp_name, acci_sell_fkey);

CREATE TABLE IF NOT EXISTS Account_Comission_Item_New (
  acin_pkey citext PRIMARY KEY DEFAULT NEWID(),
  acin_fiou_fkey citext,
  acin_fiot_fkey citext,
  acin_total_produtos numeric(19,4),
  acin_representatividade numeric,
  acin_valor_quitado numeric(19,4),
  acin_valor_base_comissao_1 numeric(19,4),
  acin_valor_base_icms numeric(19,4),
  acin_perc_icms numeric(19,4),
  acin_valor_icms numeric(19,4),
  acin_valor_ipi numeric(19,4),
  acin_valor_base_icms_sobre_ipi numeric(19,4),
  acin_valor_icms_sobre_ipi numeric(19,4),
  acin_valor_base_icms_sobre_frete numeric(19,4),
  acin_valor_frete_rateado numeric(19,4),
  acin_valor_icms_sobre_frete numeric(19,4),
  acin_valor_desconto_rateado numeric(19,4),
  acin_valor_base_pis_cofins numeric(19,4),
  acin_perc_pis_cofins numeric(19,4),
  acin_valor_pis_cofins numeric(19,4),
  acin_valor_base_comissao_liquido numeric(19,4),
  acin_perc_base_comissao_cliente numeric(19,4),
  acin_valor_base_comissao_liquido_final numeric(19,4),
  acin_sell_fkey citext,
  acin_sell_comi numeric(19,4),
  acin_valor_comissao numeric,
  acin_sell_indice integer,
  acin_prod_fkey citext,
  acin_comp_name citext,
  acin_sopo_fkey citext
);
CREATE INDEX IF NOT EXISTS account_comission_item_new_workstation
  ON Account_Comission_Item_New (acin_comp_name, acin_sell_fkey);
CREATE INDEX IF NOT EXISTS account_toreceive_moviment_simulation
  ON Account_ToReceive_Moviment (remo_simulacao_comissao) WHERE remo_simulacao_comissao = 1;
