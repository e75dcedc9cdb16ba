-- Columns the invoicing run writes on the outgoing document tables of the fiscal area, the
-- register row of the document table for its key codes, and the indexes its numbering reads.

ALTER TABLE Fiscal_Document_Out
  ADD COLUMN IF NOT EXISTS fiou_ente citext,
  ADD COLUMN IF NOT EXISTS fiou_year citext,
  ADD COLUMN IF NOT EXISTS fiou_sequ citext,
  ADD COLUMN IF NOT EXISTS fiou_cust_desc citext,
  ADD COLUMN IF NOT EXISTS fiou_cust_docu_01 citext,
  ADD COLUMN IF NOT EXISTS fiou_cust_docu_02 citext,
  ADD COLUMN IF NOT EXISTS fiou_cust_docu_03 citext,
  ADD COLUMN IF NOT EXISTS fiou_cust_suframa citext,
  ADD COLUMN IF NOT EXISTS fiou_cust_phon citext,
  ADD COLUMN IF NOT EXISTS fiou_bill_adrr citext,
  ADD COLUMN IF NOT EXISTS fiou_bill_numb citext,
  ADD COLUMN IF NOT EXISTS fiou_bill_comp citext,
  ADD COLUMN IF NOT EXISTS fiou_bill_zip citext,
  ADD COLUMN IF NOT EXISTS fiou_bill_neib citext,
  ADD COLUMN IF NOT EXISTS fiou_bill_coun citext,
  ADD COLUMN IF NOT EXISTS fiou_deli_adrr citext,
  ADD COLUMN IF NOT EXISTS fiou_deli_numb citext,
  ADD COLUMN IF NOT EXISTS fiou_deli_comp citext,
  ADD COLUMN IF NOT EXISTS fiou_deli_zip citext,
  ADD COLUMN IF NOT EXISTS fiou_deli_neib citext,
  ADD COLUMN IF NOT EXISTS fiou_memo_interno citext,
  ADD COLUMN IF NOT EXISTS fiou_pedido_cliente citext,
  ADD COLUMN IF NOT EXISTS fiou_pedido_nosso citext,
  ADD COLUMN IF NOT EXISTS fiou_sell2_fkey citext,
  ADD COLUMN IF NOT EXISTS fiou_sell_fkey_efet citext,
  ADD COLUMN IF NOT EXISTS fiou_carr_fkey citext,
  ADD COLUMN IF NOT EXISTS fiou_carr_paid citext,
  ADD COLUMN IF NOT EXISTS fiou_carr_qty numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiou_carr_peso_brut numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiou_carr_peso_liqu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiou_cuse_fkey citext,
  ADD COLUMN IF NOT EXISTS fiou_tall_fkey citext,
  ADD COLUMN IF NOT EXISTS fiou_sopo_fkey citext,
  ADD COLUMN IF NOT EXISTS fiou_nfe_finalidade smallint;

ALTER TABLE Fiscal_Document_Out_Item
  ADD COLUMN IF NOT EXISTS fiot_prod_desc_mascara citext,
  ADD COLUMN IF NOT EXISTS fiot_prod_alia citext,
  ADD COLUMN IF NOT EXISTS fiot_prod_fact_fkey citext,
  ADD COLUMN IF NOT EXISTS fiot_tax4_rate numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiot_tax4_redu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiot_disc_perc numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiot_sell_fkey citext,
  ADD COLUMN IF NOT EXISTS fiot_sell_fkey_efet citext,
  ADD COLUMN IF NOT EXISTS fiot_buac_qty numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiot_buac_fkey citext,
  ADD COLUMN IF NOT EXISTS fiot_prod_buy__pric numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiot_custo_medio numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiot_comi_base_perc numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiot_sell1_comi numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiot_sell2_comi numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiot_cust_invo citext,
  ADD COLUMN IF NOT EXISTS fiot_num_item_pc citext,
  ADD COLUMN IF NOT EXISTS fiot_memo citext,
  ADD COLUMN IF NOT EXISTS fiot_preco_moeda_estrangeira numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiot_cotacao_moeda numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiot_cest citext,
  ADD COLUMN IF NOT EXISTS fiot_motdesicms citext;

ALTER TABLE Fiscal_Document_Out_Sell_order ADD COLUMN IF NOT EXISTS fise_fiot_fkey citext;

-- Document keys are the company, branch, year and series followed by an 8-digit code.
INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, tabi_site)
  VALUES ('Fiscal_Document_Out', 'fiou', 8, 'Notas Fiscais de Saída', 0)
  ON CONFLICT DO NOTHING;

-- The item keys "##" and 32 digits: the core's numbering reads the highest from this index's
-- end, so the read stays flat however many items are stored.
CREATE INDEX IF NOT EXISTS fiscal_document_out_item_generated_key
  ON Fiscal_Document_Out_Item (voq_digit_number(substr(fiot_pkey::text, 3)));
CREATE INDEX IF NOT EXISTS fiscal_document_out_code
  ON Fiscal_Document_Out (lower(fiou_ente::text), voq_digit_number(right(fiou_pkey::text, 8)))
  INCLUDE (fiou_pkey);
CREATE INDEX IF NOT EXISTS fiscal_document_out_sell_order_item
  ON Fiscal_Document_Out_Sell_order (fise_seli_fkey);

ALTER TABLE Fiscal_Document_Out_Ex ADD COLUMN IF NOT EXISTS fiex_memo_infAdFisco citext;
