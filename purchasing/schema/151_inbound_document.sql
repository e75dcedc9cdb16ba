-- The inbound document as its entry form saves it: the header's parties, dates, totals, tax
-- base switches, electronic-document and inspection data, the items' taxes and entry cost,
-- the supplier's XML values per item, the services row with the withholdings at source, and
-- the freight document's references to the documents it carried.
ALTER TABLE Fiscal_Document_In
  ADD COLUMN IF NOT EXISTS fiin_ente citext,
  ADD COLUMN IF NOT EXISTS fiin_site citext,
  ADD COLUMN IF NOT EXISTS fiin_dist_code citext,
  ADD COLUMN IF NOT EXISTS fiin_type citext,
  ADD COLUMN IF NOT EXISTS fiin_cust_fkey citext,
  ADD COLUMN IF NOT EXISTS fiin_creation_date timestamp,
  ADD COLUMN IF NOT EXISTS fiin_creation_cuse_fkey citext,
  ADD COLUMN IF NOT EXISTS fiin_clas_fkey citext,
  ADD COLUMN IF NOT EXISTS fiin_tax1_basi numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiin_tax2_basi numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiin_tax3_basi numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiin_tax4_basi numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiin_tax1_valu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiin_tax2_valu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiin_tax3_valu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiin_tax4_valu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiin_prod_valu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiin_insu_valu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiin_tran_valu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiin_disc_valu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiin_disp_valu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiin_doc_arquivo citext,
  ADD COLUMN IF NOT EXISTS fiin_fina_base_icms smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiin_fret_base_icms smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiin_segu_base_icms smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiin_ipi_base_icms smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiin_frete_base_ipi smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiin_expo_date timestamp,
  ADD COLUMN IF NOT EXISTS fiin_frete_embutido smallint,
  ADD COLUMN IF NOT EXISTS fiin_fimo_fkey citext,
  ADD COLUMN IF NOT EXISTS fiin_memo citext,
  ADD COLUMN IF NOT EXISTS fiin_nfe_chave_acesso citext,
  ADD COLUMN IF NOT EXISTS fiin_nfe_protocolo citext,
  ADD COLUMN IF NOT EXISTS fiin_nfe_xml_filename citext,
  ADD COLUMN IF NOT EXISTS fiin_nfe_xml text,
  ADD COLUMN IF NOT EXISTS fiin_cert_qual smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiin_sccee_id citext,
  ADD COLUMN IF NOT EXISTS fiin_sccgs_id citext,
  ADD COLUMN IF NOT EXISTS fiin_sccag_id citext,
  ADD COLUMN IF NOT EXISTS fiin_sctpl_id citext,
  ADD COLUMN IF NOT EXISTS fiin_scgrt_id citext,
  ADD COLUMN IF NOT EXISTS fiin_inspecao smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiin_inspecao_data citext,
  ADD COLUMN IF NOT EXISTS fiin_inspecao_cuse_fkey citext,
  ADD COLUMN IF NOT EXISTS fiin_inspecao_memo citext,
  ADD COLUMN IF NOT EXISTS fiin_sped_d100_cod_mun_orig citext,
  ADD COLUMN IF NOT EXISTS fiin_sped_d100_cod_mun_dest citext,
  ADD COLUMN IF NOT EXISTS fiin_upda_date timestamp,
  ADD COLUMN IF NOT EXISTS fiin_upda_cuse_fkey citext;

-- Keys "##" + 20 digits are numbered by the core's numbering, which reads the highest by
-- this expression.
CREATE INDEX IF NOT EXISTS fiscal_document_in_numbered_key
  ON Fiscal_Document_In (voq_digit_number(substr(fiin_pkey::text, 3)));
-- One document per issuer, series and number.
CREATE INDEX IF NOT EXISTS fiscal_document_in_issuer_number
  ON Fiscal_Document_In (fiin_dist_fkey, fiin_type, fiin_code);
CREATE INDEX IF NOT EXISTS fiscal_document_in_access_key
  ON Fiscal_Document_In (fiin_nfe_chave_acesso);

ALTER TABLE Fiscal_Document_In_Item
  ADD COLUMN IF NOT EXISTS fiit_prod_alia citext,
  ADD COLUMN IF NOT EXISTS fiit_prod_unit citext,
  ADD COLUMN IF NOT EXISTS fiit_prod_fact_fkey citext,
  ADD COLUMN IF NOT EXISTS fiit_prod_sell_price numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_suge_sell_price numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_clas_fkey citext,
  ADD COLUMN IF NOT EXISTS fiit_prod_trib_situ_a citext,
  ADD COLUMN IF NOT EXISTS fiit_prod_trib_situ citext,
  ADD COLUMN IF NOT EXISTS fiit_buoi_fkey citext,
  ADD COLUMN IF NOT EXISTS fiit_tax1_rate numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_tax3_rate numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_tax4_rate numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_tax1_redu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_tax2_redu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_tax3_redu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_tax4_redu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_unit_pric_tran numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_diferenca_icms numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_valor_base_icms_st numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_perc_iva numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_peso_liquido_unitario numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_icms_valor_base numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_icms_credito_valor numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_icms_credito_valor_base numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_ipi_valor numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_ipi_valor_base numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_ipi_credito_valor numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_ipi_credito_valor_base numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_csti_fkey citext,
  ADD COLUMN IF NOT EXISTS fiit_cstp_fkey citext,
  ADD COLUMN IF NOT EXISTS fiit_pis_aliquota numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_pis_credito_valor numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_pis_credito_base_valor numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_cstc_fkey citext,
  ADD COLUMN IF NOT EXISTS fiit_cofins_aliquota numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_cofins_credito_valor numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_cofins_credito_base_valor numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_numero_fci citext,
  ADD COLUMN IF NOT EXISTS fiit_expo_date timestamp;

CREATE INDEX IF NOT EXISTS fiscal_document_in_item_numbered_key
  ON Fiscal_Document_In_Item (voq_digit_number(substr(fiit_pkey::text, 3)));

ALTER TABLE Fiscal_Document_In_Item_Source
  ADD COLUMN IF NOT EXISTS fitsr_sessa_id bigint,
  ADD COLUMN IF NOT EXISTS fitsr_nItem numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fitsr_cProd citext,
  ADD COLUMN IF NOT EXISTS fitsr_cEAN citext,
  ADD COLUMN IF NOT EXISTS fitsr_xProd citext,
  ADD COLUMN IF NOT EXISTS fitsr_NCM citext,
  ADD COLUMN IF NOT EXISTS fitsr_CFOP citext,
  ADD COLUMN IF NOT EXISTS fitsr_uCom citext,
  ADD COLUMN IF NOT EXISTS fitsr_qCom numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fitsr_vUnCom numeric(19,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fitsr_uTrib citext,
  ADD COLUMN IF NOT EXISTS fitsr_qTrib numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fitsr_vUnTrib numeric(19,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fitsr_vProd numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fitsr_vFrete numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fitsr_vSeg numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fitsr_vDesc numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fitsr_vOutro numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fitsr_vBCSTRet numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fitsr_vICMSSTRet numeric(19,4) DEFAULT 0;
CREATE INDEX IF NOT EXISTS fiscal_document_in_item_source_item
  ON Fiscal_Document_In_Item_Source (fitsr_fiit_pkey);

ALTER TABLE Fiscal_Document_In_Service
  ADD COLUMN IF NOT EXISTS finsv_retencao_ISSQN numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS finsv_retencao_INSS numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS finsv_retencao_PIS numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS finsv_retencao_COFINS numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS finsv_retencao_IR numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS finsv_retencao_CSLL numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS finsv_retencao_ISSQN_codigo citext,
  ADD COLUMN IF NOT EXISTS finsv_retencao_INSS_codigo citext,
  ADD COLUMN IF NOT EXISTS finsv_retencao_PIS_codigo citext,
  ADD COLUMN IF NOT EXISTS finsv_retencao_COFINS_codigo citext,
  ADD COLUMN IF NOT EXISTS finsv_retencao_IR_codigo citext,
  ADD COLUMN IF NOT EXISTS finsv_retencao_CSLL_codigo citext,
  ADD COLUMN IF NOT EXISTS finsv_lisv_fkey citext,
  ADD COLUMN IF NOT EXISTS finsv_issft_id bigint,
  ADD COLUMN IF NOT EXISTS finsv_isslc_id bigint,
  ADD COLUMN IF NOT EXISTS finsv_retencao_ISSQN_Aliq numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS finsv_retencao_INSS_Aliq numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS finsv_retencao_PIS_Aliq numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS finsv_retencao_COFINS_Aliq numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS finsv_retencao_IR_Aliq numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS finsv_retencao_CSLL_Aliq numeric(19,4) DEFAULT 0;
CREATE INDEX IF NOT EXISTS fiscal_document_in_service_document
  ON Fiscal_Document_In_Service (finsv_fiin_fkey);

-- A freight document's references: each row names one received document (inbound) or one of
-- the company's own documents (outbound) whose goods the freight carried.
CREATE TABLE IF NOT EXISTS Fiscal_Document_In_CTe_Dependency (
  fdicd_pkey citext PRIMARY KEY DEFAULT NEWID(),
  fdicd_fiin_fkey citext NOT NULL,
  fdicd_referenciada_fiin_fkey citext,
  fdicd_referenciada_fiou_fkey citext,
  fdicd_seq bigint GENERATED BY DEFAULT AS IDENTITY
);
CREATE INDEX IF NOT EXISTS fiscal_document_in_cte_dependency_document
  ON Fiscal_Document_In_CTe_Dependency (fdicd_fiin_fkey);

-- The customer's name on an own document, which a freight reference lists.
ALTER TABLE Fiscal_Document_Out
  ADD COLUMN IF NOT EXISTS fiou_cust_desc citext;
