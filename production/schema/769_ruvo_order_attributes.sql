-- One installation's technical attributes of the valve a production order makes, with the
-- customer and sales order it serves, one row per order (written by that installation's own
-- routine when a routing sheet opens); and the welding procedure for each pair of body and
-- jacket materials, kept by the installation and only read here.
ALTER TABLE Process_Flow_Report_RUVO_Attributes
  ADD COLUMN IF NOT EXISTS flru_pror_fkey citext,
  ADD COLUMN IF NOT EXISTS flru_cust_alia citext,
  ADD COLUMN IF NOT EXISTS flru_cust_stat citext,
  ADD COLUMN IF NOT EXISTS flru_numero_pedido citext,
  ADD COLUMN IF NOT EXISTS flru_emissao_pedido timestamp,
  ADD COLUMN IF NOT EXISTS flru_data_entrega timestamp,
  ADD COLUMN IF NOT EXISTS flru_qtde_produzir numeric(19,4),
  ADD COLUMN IF NOT EXISTS flru_acessorios citext,
  ADD COLUMN IF NOT EXISTS flru_corpo_atuador citext,
  ADD COLUMN IF NOT EXISTS flru_caracteristicas_macho citext,
  ADD COLUMN IF NOT EXISTS flru_conjunto_conexoes citext,
  ADD COLUMN IF NOT EXISTS flru_cjt_porcas_parafusos citext,
  ADD COLUMN IF NOT EXISTS flru_corpo_classe_pressao citext,
  ADD COLUMN IF NOT EXISTS flru_camisa_classe_pressao citext,
  ADD COLUMN IF NOT EXISTS flru_corpo_comprimento citext,
  ADD COLUMN IF NOT EXISTS flru_corpo_conexao citext,
  ADD COLUMN IF NOT EXISTS flru_coneccao_camisa citext,
  ADD COLUMN IF NOT EXISTS flru_corpo_diametro citext,
  ADD COLUMN IF NOT EXISTS flru_coneccao_camisa_diametro citext,
  ADD COLUMN IF NOT EXISTS flru_fim_curso_acessorios citext,
  ADD COLUMN IF NOT EXISTS flru_camisa_material citext,
  ADD COLUMN IF NOT EXISTS flru_camisa_material_padv_fkey citext,
  ADD COLUMN IF NOT EXISTS flru_bucha_material citext,
  ADD COLUMN IF NOT EXISTS flru_corpo_material citext,
  ADD COLUMN IF NOT EXISTS flru_corpo_material_padv_fkey citext,
  ADD COLUMN IF NOT EXISTS flru_macho_material citext,
  ADD COLUMN IF NOT EXISTS flru_operacao citext,
  ADD COLUMN IF NOT EXISTS flru_posicao_montagem_macho citext,
  ADD COLUMN IF NOT EXISTS flru_ranhura citext,
  ADD COLUMN IF NOT EXISTS flru_solenoide citext,
  ADD COLUMN IF NOT EXISTS flru_corpo_tipo_fabricacao citext,
  ADD COLUMN IF NOT EXISTS flru_corpo_tipo_valvula citext,
  ADD COLUMN IF NOT EXISTS flru_macho_tipo citext,
  ADD COLUMN IF NOT EXISTS flru_tampa_tipo_montagem citext;
-- One row per order, also when two workstations open its sheet at once.
CREATE UNIQUE INDEX IF NOT EXISTS process_flow_report_ruvo_attributes_order
  ON Process_Flow_Report_RUVO_Attributes (flru_pror_fkey);

CREATE TABLE IF NOT EXISTS RUVO_Relacao_EPS (
  ruvo_material_corpo_padv_fkey citext,
  ruvo_material_camisa_padv_fkey citext,
  ruvo_eps citext
);
CREATE INDEX IF NOT EXISTS ruvo_relacao_eps_pair
  ON RUVO_Relacao_EPS (ruvo_material_corpo_padv_fkey, ruvo_material_camisa_padv_fkey);
