-- What the prints of a service order read and the console's preparations write: the billing
-- movement type, spare columns for the templates, the warranty data, the items' planned and
-- actual taxes and departments, and the service summary of each withdrawn cylinder.
ALTER TABLE OS
  ADD COLUMN IF NOT EXISTS oser_faturamento_moty_fkey citext,
  ADD COLUMN IF NOT EXISTS oser_joke_texto_01 citext,
  ADD COLUMN IF NOT EXISTS oser_joke_numero_01 numeric(19,4),
  ADD COLUMN IF NOT EXISTS oser_garantia_os citext,
  ADD COLUMN IF NOT EXISTS oser_garantia_nf citext,
  ADD COLUMN IF NOT EXISTS oser_garantia_data_compra timestamp,
  ADD COLUMN IF NOT EXISTS oser_garantia_local_compra citext,
  ADD COLUMN IF NOT EXISTS oser_produto_marca citext,
  ADD COLUMN IF NOT EXISTS oser_produto_modelo citext,
  ADD COLUMN IF NOT EXISTS oser_produto_situacao citext;

ALTER TABLE OS_Itens
  ADD COLUMN IF NOT EXISTS osit_dept_fkey citext,
  ADD COLUMN IF NOT EXISTS osit_prev_icms_aliquota numeric(19,4),
  ADD COLUMN IF NOT EXISTS osit_prev_icms_valor_base numeric(19,4),
  ADD COLUMN IF NOT EXISTS osit_prev_icms_valor numeric(19,4),
  ADD COLUMN IF NOT EXISTS osit_prev_icms_st_iva numeric(19,4),
  ADD COLUMN IF NOT EXISTS osit_prev_icms_st_valor_base numeric(19,4),
  ADD COLUMN IF NOT EXISTS osit_prev_icms_st_valor numeric(19,4),
  ADD COLUMN IF NOT EXISTS osit_prev_ipi_aliquota numeric(19,4),
  ADD COLUMN IF NOT EXISTS osit_prev_ipi_valor_base numeric(19,4),
  ADD COLUMN IF NOT EXISTS osit_prev_ipi_valor numeric(19,4),
  ADD COLUMN IF NOT EXISTS osit_real_icms_aliquota numeric(19,4),
  ADD COLUMN IF NOT EXISTS osit_real_icms_valor_base numeric(19,4),
  ADD COLUMN IF NOT EXISTS osit_real_icms_valor numeric(19,4),
  ADD COLUMN IF NOT EXISTS osit_real_icms_st_iva numeric(19,4),
  ADD COLUMN IF NOT EXISTS osit_real_icms_st_valor_base numeric(19,4),
  ADD COLUMN IF NOT EXISTS osit_real_icms_st_valor numeric(19,4),
  ADD COLUMN IF NOT EXISTS osit_real_ipi_aliquota numeric(19,4),
  ADD COLUMN IF NOT EXISTS osit_real_ipi_valor_base numeric(19,4),
  ADD COLUMN IF NOT EXISTS osit_real_ipi_valor numeric(19,4);

ALTER TABLE OS_Itens_Retirada_Detail ADD COLUMN IF NOT EXISTS osrs_resumo_servicos citext;
ALTER TABLE Extin_Servico_Cilindro ADD COLUMN IF NOT EXISTS exsrc_ordem_resumo_rpt integer;

ALTER TABLE Operations_And_Activities
  ADD COLUMN IF NOT EXISTS oper_desc citext,
  ADD COLUMN IF NOT EXISTS oper_classification citext;
