-- The official lists of origins and tax situations of ICMS, the Simples Nacional, IPI, PIS
-- and COFINS. A database that already holds a code keeps its row.

INSERT INTO Situacao_Tributaria_A (stra_pkey, stra_desc) VALUES
  ('0', 'Nacional, exceto as indicadas nos códigos 3, 4, 5 e 8'),
  ('1', 'Estrangeira - Importação direta, exceto a indicada no código 6'),
  ('2', 'Estrangeira - Adquirida no mercado interno, exceto a indicada no código 7'),
  ('3', 'Nacional, com Conteúdo de Importação superior a 40% e inferior ou igual a 70%'),
  ('4', 'Nacional, produzida conforme os processos produtivos básicos'),
  ('5', 'Nacional, com Conteúdo de Importação inferior ou igual a 40%'),
  ('6', 'Estrangeira - Importação direta, sem similar nacional, constante em lista da CAMEX'),
  ('7', 'Estrangeira - Adquirida no mercado interno, sem similar nacional, constante em lista da CAMEX'),
  ('8', 'Nacional, com Conteúdo de Importação superior a 70%')
ON CONFLICT DO NOTHING;

INSERT INTO Situacao_Tributaria (sitr_code, sitr_pkey, sitr_desc) VALUES
  ('00', '00', 'Tributada integralmente'),
  ('02', '02', 'Tributação monofásica própria sobre combustíveis'),
  ('10', '10', 'Tributada e com cobrança do ICMS por substituição tributária'),
  ('15', '15', 'Tributação monofásica própria e com responsabilidade pela retenção sobre combustíveis'),
  ('20', '20', 'Com redução de base de cálculo'),
  ('30', '30', 'Isenta ou não tributada e com cobrança do ICMS por substituição tributária'),
  ('40', '40', 'Isenta'),
  ('41', '41', 'Não tributada'),
  ('50', '50', 'Suspensão'),
  ('51', '51', 'Diferimento'),
  ('53', '53', 'Tributação monofásica sobre combustíveis com recolhimento diferido'),
  ('60', '60', 'ICMS cobrado anteriormente por substituição tributária'),
  ('61', '61', 'Tributação monofásica sobre combustíveis cobrada anteriormente'),
  ('70', '70', 'Com redução de base de cálculo e cobrança do ICMS por substituição tributária'),
  ('90', '90', 'Outras')
ON CONFLICT DO NOTHING;
-- A row that an installed database already held gets its second key.
UPDATE Situacao_Tributaria SET sitr_pkey = sitr_code WHERE sitr_pkey IS NULL;

INSERT INTO Simples_Nacional_CSON (cson_pkey, cson_desc) VALUES
  ('101', 'Tributada pelo Simples Nacional com permissão de crédito'),
  ('102', 'Tributada pelo Simples Nacional sem permissão de crédito'),
  ('103', 'Isenção do ICMS no Simples Nacional para faixa de receita bruta'),
  ('201', 'Tributada pelo Simples Nacional com permissão de crédito e com cobrança do ICMS por substituição tributária'),
  ('202', 'Tributada pelo Simples Nacional sem permissão de crédito e com cobrança do ICMS por substituição tributária'),
  ('203', 'Isenção do ICMS no Simples Nacional para faixa de receita bruta e com cobrança do ICMS por substituição tributária'),
  ('300', 'Imune'),
  ('400', 'Não tributada pelo Simples Nacional'),
  ('500', 'ICMS cobrado anteriormente por substituição tributária (substituído) ou por antecipação'),
  ('900', 'Outros')
ON CONFLICT DO NOTHING;

INSERT INTO Situacao_Tributaria_IPI (csti_pkey, csti_descricao) VALUES
  ('00', 'Entrada com recuperação de crédito'),
  ('01', 'Entrada tributada com alíquota zero'),
  ('02', 'Entrada isenta'),
  ('03', 'Entrada não-tributada'),
  ('04', 'Entrada imune'),
  ('05', 'Entrada com suspensão'),
  ('49', 'Outras entradas'),
  ('50', 'Saída tributada'),
  ('51', 'Saída tributada com alíquota zero'),
  ('52', 'Saída isenta'),
  ('53', 'Saída não-tributada'),
  ('54', 'Saída imune'),
  ('55', 'Saída com suspensão'),
  ('99', 'Outras saídas')
ON CONFLICT DO NOTHING;

-- PIS and COFINS share one list of codes.
CREATE TEMP TABLE cst_pis_cofins_rows (code text, descr text);
INSERT INTO cst_pis_cofins_rows VALUES
  ('01', 'Operação Tributável com Alíquota Básica'),
  ('02', 'Operação Tributável com Alíquota Diferenciada'),
  ('03', 'Operação Tributável com Alíquota por Unidade de Medida de Produto'),
  ('04', 'Operação Tributável Monofásica - Revenda a Alíquota Zero'),
  ('05', 'Operação Tributável por Substituição Tributária'),
  ('06', 'Operação Tributável a Alíquota Zero'),
  ('07', 'Operação Isenta da Contribuição'),
  ('08', 'Operação sem Incidência da Contribuição'),
  ('09', 'Operação com Suspensão da Contribuição'),
  ('49', 'Outras Operações de Saída'),
  ('50', 'Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno'),
  ('51', 'Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Não Tributada no Mercado Interno'),
  ('52', 'Operação com Direito a Crédito - Vinculada Exclusivamente a Receita de Exportação'),
  ('53', 'Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno'),
  ('54', 'Operação com Direito a Crédito - Vinculada a Receitas Tributadas no Mercado Interno e de Exportação'),
  ('55', 'Operação com Direito a Crédito - Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação'),
  ('56', 'Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação'),
  ('60', 'Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Tributada no Mercado Interno'),
  ('61', 'Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Não-Tributada no Mercado Interno'),
  ('62', 'Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita de Exportação'),
  ('63', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno'),
  ('64', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas no Mercado Interno e de Exportação'),
  ('65', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação'),
  ('66', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação'),
  ('67', 'Crédito Presumido - Outras Operações'),
  ('70', 'Operação de Aquisição sem Direito a Crédito'),
  ('71', 'Operação de Aquisição com Isenção'),
  ('72', 'Operação de Aquisição com Suspensão'),
  ('73', 'Operação de Aquisição a Alíquota Zero'),
  ('74', 'Operação de Aquisição sem Incidência da Contribuição'),
  ('75', 'Operação de Aquisição por Substituição Tributária'),
  ('98', 'Outras Operações de Entrada'),
  ('99', 'Outras Operações');
INSERT INTO Situacao_Tributaria_PIS (cstp_pkey, cstp_descricao)
  SELECT code, descr FROM cst_pis_cofins_rows ON CONFLICT DO NOTHING;
INSERT INTO Situacao_Tributaria_COFINS (cstc_pkey, cstc_descricao)
  SELECT code, descr FROM cst_pis_cofins_rows ON CONFLICT DO NOTHING;
DROP TABLE cst_pis_cofins_rows;
