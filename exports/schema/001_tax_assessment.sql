-- The tax assessment's work table: one row per assessed item of an outgoing or incoming fiscal
-- document, with its taxes recomputed by the assessment run. Each workstation keeps the rows of
-- its own last run (taap_comp_name); its run replaces only those, and its summaries and reports
-- read only those, so two stations assessing at once never see or delete each other's rows.
CREATE TABLE IF NOT EXISTS Tax_Apuration (
  taap_pkey citext PRIMARY KEY DEFAULT NEWID(),
  taap_nota citext,
  taap_data timestamp,
  taap_natureza citext,
  taap_tipo_nota citext,
  taap_cust_fkey citext,
  taap_dist_fkey citext,
  taap_aliquota_icms numeric(9,4) DEFAULT 0,
  taap_base_icms numeric(19,4) DEFAULT 0,
  taap_base_icms_perc numeric(9,4) DEFAULT 0,
  taap_valor_icms numeric(19,4) DEFAULT 0,
  taap_base_ipi numeric(19,4) DEFAULT 0,
  taap_valor_ipi numeric(19,4) DEFAULT 0,
  taap_total_produto numeric(19,4) DEFAULT 0,
  taap_total_servico numeric(19,4) DEFAULT 0,
  taap_comp_name citext,
  taap_fiou_fkey citext,
  taap_fiin_fkey citext,
  taap_moty_fkey citext,
  taap_clas_fkey citext,
  taap_valu numeric(19,4) DEFAULT 0,
  taap_moty_venda smallint DEFAULT 0,
  taap_moty_compra smallint DEFAULT 0,
  taap_moty_devo_venda smallint DEFAULT 0,
  taap_moty_devo_compra smallint DEFAULT 0,
  taap_aliquota_ipi numeric(9,4) DEFAULT 0,
  taap_valu_rateado numeric(19,4) DEFAULT 0,
  taap_isento_icms numeric(19,4) DEFAULT 0,
  taap_isento_ipi numeric(19,4) DEFAULT 0,
  taap_base_pis numeric(19,4) DEFAULT 0,
  taap_aliquota_pis numeric(9,4) DEFAULT 0,
  taap_isento_pis numeric(19,4) DEFAULT 0,
  taap_valor_pis numeric(19,4) DEFAULT 0,
  taap_base_cofins numeric(19,4) DEFAULT 0,
  taap_aliquota_cofins numeric(9,4) DEFAULT 0,
  taap_isento_cofins numeric(19,4) DEFAULT 0,
  taap_valor_cofins numeric(19,4) DEFAULT 0,
  taap_aliquota_csll numeric(9,4) DEFAULT 0,
  taap_valor_csll numeric(19,4) DEFAULT 0,
  taap_aliquota_irpj numeric(9,4) DEFAULT 0,
  taap_valor_irpj numeric(19,4) DEFAULT 0,
  -- The item's share of the document discount, kept unrounded.
  taap_desconto_rateado numeric DEFAULT 0,
  taap_desconto_nota numeric(19,4) DEFAULT 0
);
CREATE INDEX IF NOT EXISTS tax_apuration_station ON Tax_Apuration (taap_comp_name, taap_natureza);

-- The federal taxes of the assessment per document: sales (Tipo "D") and sales returns (Tipo
-- "C"), one row per station and document, outgoing or incoming (an incoming return is a
-- document of its own, not folded into one group with every other incoming document).
CREATE OR REPLACE VIEW VW_Tax_Apuration_Taxes_Synt AS
SELECT taap_comp_name AS Estacao, 'D'::text AS Tipo,
       COALESCE(taap_fiou_fkey, taap_fiin_fkey) AS Documento, MAX(taap_nota) AS Nota,
       MAX(taap_valu) AS Faturamento_Bruto, SUM(taap_isento_pis) AS PIS_Isento,
       SUM(taap_base_pis) AS PIS_Base, MAX(taap_aliquota_pis) AS PIS_Aliquota,
       SUM(taap_valor_pis) AS PIS_Total, SUM(taap_isento_cofins) AS COFINS_Isento,
       SUM(taap_base_cofins) AS COFINS_Base, MAX(taap_aliquota_cofins) AS COFINS_Aliquota,
       SUM(taap_valor_cofins) AS COFINS_Total, MAX(taap_aliquota_csll) AS CSLL_Aliquota,
       SUM(taap_valor_csll) AS CSLL_Total, MAX(taap_aliquota_irpj) AS IRPJ_Aliquota,
       SUM(taap_valor_irpj) AS IRPJ_Total
  FROM Tax_Apuration
 WHERE taap_natureza = 'D' AND taap_tipo_nota <> 'ENTRADA' AND taap_moty_venda = 1
 GROUP BY taap_comp_name, COALESCE(taap_fiou_fkey, taap_fiin_fkey)
UNION ALL
SELECT taap_comp_name, 'C'::text, COALESCE(taap_fiou_fkey, taap_fiin_fkey), MAX(taap_nota),
       MAX(taap_valu), SUM(taap_isento_pis), SUM(taap_base_pis), MAX(taap_aliquota_pis),
       SUM(taap_valor_pis), SUM(taap_isento_cofins), SUM(taap_base_cofins),
       MAX(taap_aliquota_cofins), SUM(taap_valor_cofins), MAX(taap_aliquota_csll),
       SUM(taap_valor_csll), MAX(taap_aliquota_irpj), SUM(taap_valor_irpj)
  FROM Tax_Apuration
 WHERE taap_natureza = 'C' AND taap_tipo_nota <> 'ENTRADA' AND taap_moty_devo_venda = 1
 GROUP BY taap_comp_name, COALESCE(taap_fiou_fkey, taap_fiin_fkey);
