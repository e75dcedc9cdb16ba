-- The purchase order entry form: the order types it offers, the order's extension row (the
-- project number of the head office), the quotation requests it also writes and the NCM alert it
-- shows for a product bought under ICMS-ST.
CREATE TABLE IF NOT EXISTS Buy_Order_Position (
  buypo_id citext PRIMARY KEY,
  buypo_desc citext
);

CREATE TABLE IF NOT EXISTS Pedido_Compra_Extensao (
  pcext_buyo_id bigint PRIMARY KEY,
  pcext_numeric_01 numeric(19, 4)
);

-- The quotation requests to suppliers, which the entry form writes in its request mode and a
-- purchase order item may serve, by number.
CREATE TABLE IF NOT EXISTS Quotation_Distributor (
  qudi_pkey citext PRIMARY KEY,
  qudi_ente citext,
  qudi_site citext,
  qudi_code citext,
  qudi_docu_numb citext,
  qudi_regi_date timestamp,
  qudi_dist_fkey citext,
  qudi_buye_empl_fkey citext,
  qudi_init_deli_date timestamp,
  qudi_cont_name citext,
  qudi_tota_valu numeric(19, 4) DEFAULT 0,
  qudi_memo citext,
  qudi_tall_fkey citext,
  qudi_cond_paym citext,
  qudi_carr_fkey citext,
  qudi_carr_desc citext,
  qudi_tran smallint,
  qudi_tran_desc citext,
  qudi_impo boolean DEFAULT false,
  qudi_impo_mone_fkey citext,
  qudi_impo_agen citext,
  qudi_impo_phon citext,
  qudi_impo_fax citext,
  qudi_impo_mail citext,
  qudi_impo_carr citext,
  qudi_cafl_fkey citext,
  qudi_moty_fkey citext,
  qudi_referente citext,
  qudi_deli_addr citext,
  qudi_deli_numb citext,
  qudi_deli_comp citext,
  qudi_deli_zip citext,
  qudi_deli_neib citext,
  qudi_deli_city citext,
  qudi_deli_stat citext,
  qudi_deli_coun citext,
  qudi_almx_fkey citext
);
CREATE UNIQUE INDEX IF NOT EXISTS quotation_distributor_code
  ON Quotation_Distributor (qudi_ente, qudi_site, qudi_code);
CREATE INDEX IF NOT EXISTS quotation_distributor_iten_request
  ON Quotation_Distributor_Iten (qdit_qudi_fkey, qdit_sequ);
CREATE INDEX IF NOT EXISTS quotation_distributor_number ON Quotation_Distributor (qudi_docu_numb);
CREATE INDEX IF NOT EXISTS buy_order_iten_quotation ON Buy_Order_Iten (buoi_proq_id_atendido);

ALTER TABLE Classificacao_Fiscal
  ADD COLUMN IF NOT EXISTS clfi_alerta_icmsst_compra boolean DEFAULT false;

-- The item rows of one order are read by order key and sequence.
CREATE INDEX IF NOT EXISTS buy_order_iten_order_sequ ON Buy_Order_Iten (buoi_buyo_fkey, buoi_sequ);

-- The billing branch one installation chooses per sales order and supplier; its rows are kept
-- outside the program, which only reads them.
CREATE TABLE IF NOT EXISTS QUENDA_Sell_Order_PC_Filial_Faturamento (
  quenda_sopcf_vivi_pkey citext NOT NULL,
  quenda_sopcf_dist_fkey citext NOT NULL,
  quenda_sopcf_filial_faturamento citext,
  PRIMARY KEY (quenda_sopcf_vivi_pkey, quenda_sopcf_dist_fkey)
);
