-- The product card's columns of Product, the registers its lists
-- show that no other area creates yet, and the extension texts.

ALTER TABLE Product
  ADD COLUMN IF NOT EXISTS prod_ente citext,
  ADD COLUMN IF NOT EXISTS prod_bar__code citext,
  ADD COLUMN IF NOT EXISTS prod_desc citext,
  ADD COLUMN IF NOT EXISTS prod_alia citext,
  ADD COLUMN IF NOT EXISTS prod_desc_ecf citext,
  ADD COLUMN IF NOT EXISTS prod_type citext DEFAULT '2',
  ADD COLUMN IF NOT EXISTS prod_spti_fkey citext,
  ADD COLUMN IF NOT EXISTS prod_codigo_gtin citext,
  ADD COLUMN IF NOT EXISTS prod_service smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_acabado smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_materia_prima smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_consumo_proprio smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_importado smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_fabricado smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_comprado smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_codigo_fabricante citext,
  ADD COLUMN IF NOT EXISTS prod_fact_fkey citext,
  ADD COLUMN IF NOT EXISTS prod_fal3_fkey citext,
  ADD COLUMN IF NOT EXISTS prod_unit citext,
  ADD COLUMN IF NOT EXISTS prod_min__qty numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_max__qty numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_actu_qty numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_acum_qty numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_acum_buy numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_acum_sell numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_peso_bruto numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_peso_liquido numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_localizacao citext,
  ADD COLUMN IF NOT EXISTS prod_fisc_clas citext,
  ADD COLUMN IF NOT EXISTS prod_cest citext,
  ADD COLUMN IF NOT EXISTS prod_diferenciador_fiscal citext,
  ADD COLUMN IF NOT EXISTS prod_regi_date timestamp,
  ADD COLUMN IF NOT EXISTS prod_upda_date timestamp,
  ADD COLUMN IF NOT EXISTS prod_cuse_fkey citext,
  ADD COLUMN IF NOT EXISTS prod_defa_tax1 numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_defa_tax1_base numeric(19,4) DEFAULT 100,
  ADD COLUMN IF NOT EXISTS prod_defa_tax2 numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_defa_tax2_base numeric(19,4) DEFAULT 100,
  ADD COLUMN IF NOT EXISTS prod_defa_tax3 numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_defa_tax3_base numeric(19,4) DEFAULT 100,
  ADD COLUMN IF NOT EXISTS prod_trib_situ citext,
  ADD COLUMN IF NOT EXISTS prod_trib_situ_a citext,
  ADD COLUMN IF NOT EXISTS prod_cson_fkey citext,
  ADD COLUMN IF NOT EXISTS prod_cstp_fkey citext,
  ADD COLUMN IF NOT EXISTS prod_cstc_fkey citext,
  ADD COLUMN IF NOT EXISTS prod_csti_fkey citext,
  ADD COLUMN IF NOT EXISTS prod_spcei_id citext,
  ADD COLUMN IF NOT EXISTS prod_aliquota_pis numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_aliquota_cofins numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_perc_iva numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_aliquota_transparencia numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_cbenef citext,
  ADD COLUMN IF NOT EXISTS prod_lisv_fkey citext,
  ADD COLUMN IF NOT EXISTS prod_servico_cod_atividade citext,
  ADD COLUMN IF NOT EXISTS prod_anp citext,
  ADD COLUMN IF NOT EXISTS prod_cc_bloco_h citext,
  ADD COLUMN IF NOT EXISTS prod_desc_tecn citext,
  ADD COLUMN IF NOT EXISTS prod_desc_tecn_en citext,
  ADD COLUMN IF NOT EXISTS prod_desc_tecn_es citext,
  ADD COLUMN IF NOT EXISTS prod_memo citext,
  ADD COLUMN IF NOT EXISTS prod_memo_producao citext,
  ADD COLUMN IF NOT EXISTS prod_memo_alerta citext,
  ADD COLUMN IF NOT EXISTS prod_dimensoes citext,
  ADD COLUMN IF NOT EXISTS prod_acabamento citext,
  ADD COLUMN IF NOT EXISTS prod_designer citext,
  ADD COLUMN IF NOT EXISTS prod_lnprd_id integer,
  ADD COLUMN IF NOT EXISTS prod_lead_time_parcial numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_lead_time_parcial_tipo citext,
  ADD COLUMN IF NOT EXISTS prod_ferra_id integer,
  ADD COLUMN IF NOT EXISTS prod_list_pric numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_buy__pric numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_avge_buy__pric numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_gain_perc numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_sell_price numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_cr_prpf_fkey citext,
  ADD COLUMN IF NOT EXISTS prod_pv_prpf_fkey citext,
  ADD COLUMN IF NOT EXISTS prod_pre_preco_venda numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_pre_custo_reposicao numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_cubagem_altura numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_cubagem_largura numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_cubagem_comprimento numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_pontuacao numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_preco_lote_minimo numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_sel1_comis numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_sel2_comis numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_ignorar_reposicao smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_nf_isolada smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_estoque_seguranca numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_lead_time numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_demanda_mensal numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_demanda_mensal_meses integer,
  ADD COLUMN IF NOT EXISTS prod_demanda_mensal_ult_updt timestamp,
  ADD COLUMN IF NOT EXISTS prod_catalogo citext,
  ADD COLUMN IF NOT EXISTS prod_lote_minimo numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_loja_virtual_enviar smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_extin_carga_nominal numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_extin_carga_nominal_efetiva numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_mang_compr_nominal numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_mang_diametro numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_progr_id integer,
  ADD COLUMN IF NOT EXISTS prod_grade_pai_prod_fkey citext,
  ADD COLUMN IF NOT EXISTS prod_picture_small bytea,
  ADD COLUMN IF NOT EXISTS prod_picture_large bytea,
  ADD COLUMN IF NOT EXISTS prod_expo_date timestamp,
  ADD COLUMN IF NOT EXISTS prod_last_fiin_date timestamp,
  ADD COLUMN IF NOT EXISTS prod_last_fiin_cust numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_code citext,
  ADD COLUMN IF NOT EXISTS prod_list_disc numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_disc numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_pict citext,
  ADD COLUMN IF NOT EXISTS prod_jo11 numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_jo12 numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_jo21 citext,
  ADD COLUMN IF NOT EXISTS prod_jo22 citext,
  ADD COLUMN IF NOT EXISTS prod_jo31 citext,
  ADD COLUMN IF NOT EXISTS prod_jo32 citext,
  ADD COLUMN IF NOT EXISTS prod_jo41 citext;

DO $$
BEGIN
  FOR n IN 2..10 LOOP
    EXECUTE format('ALTER TABLE Product ADD COLUMN IF NOT EXISTS prod_gain_per%s numeric(19,4) DEFAULT 0', n);
    EXECUTE format('ALTER TABLE Product ADD COLUMN IF NOT EXISTS prod_sell_pric%s numeric(19,4) DEFAULT 0', n);
  END LOOP;
END $$;

CREATE INDEX IF NOT EXISTS product_code ON Product (prod_bar__code);
CREATE INDEX IF NOT EXISTS product_description ON Product (prod_desc);
CREATE INDEX IF NOT EXISTS product_short_code ON Product (prod_codigo_resumido);

CREATE TABLE IF NOT EXISTS Linha_Produto (
  lnprd_id integer PRIMARY KEY,
  lnprd_desc citext
);

CREATE TABLE IF NOT EXISTS Ferramentas (
  ferra_id integer PRIMARY KEY,
  ferra_desc citext
);

CREATE TABLE IF NOT EXISTS Classificacao_Fiscal (
  clfi_clas citext PRIMARY KEY,
  clfi_desc citext,
  clfi_icms_perc numeric(19,4),
  clfi_icms_perc_base numeric(19,4),
  clfi_ipi_perc numeric(19,4)
);

ALTER TABLE Product_Extensao
  ADD COLUMN IF NOT EXISTS prext_varchar_01 citext,
  ADD COLUMN IF NOT EXISTS prext_varchar_02 citext;
