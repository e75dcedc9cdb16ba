-- The tax situations of IBS and CBS and their tax classifications. A database that already
-- holds a code keeps its row; classifications are told apart by code and start of validity.
INSERT INTO SPED_NFe_CST_IBS_CBS (cstic_id, cstic_descricao) VALUES
  ('000', 'Tributação integral'),
  ('010', 'Tributação com alíquotas uniformes'),
  ('011', 'Tributação com alíquotas uniformes reduzidas'),
  ('200', 'Alíquota reduzida'),
  ('210', 'Redução de alíquota com redutor de base de cálculo'),
  ('220', 'Alíquota fixa'),
  ('221', 'Alíquota fixa proporcional'),
  ('222', 'Redução de base de cálculo'),
  ('400', 'Isenção'),
  ('410', 'Imunidade e não incidência'),
  ('510', 'Diferimento'),
  ('550', 'Suspensão'),
  ('620', 'Tributação monofásica'),
  ('800', 'Transferência de crédito'),
  ('810', 'Ajustes'),
  ('820', 'Tributação em declaração de regime específico')
ON CONFLICT DO NOTHING;

INSERT INTO SPED_NFe_cClassTrib_IBS_CBS (cltrib_cClassTrib, cltrib_nome, cltrib_cstic_id) VALUES
  ('000001', 'Situações tributadas integralmente pelo IBS e CBS', '000'),
  ('010001', 'Operações com alíquotas uniformes', '010'),
  ('011001', 'Operações com alíquotas uniformes reduzidas', '011'),
  ('200001', 'Operações com redução de alíquota', '200'),
  ('210001', 'Redução de alíquota com redutor de base de cálculo', '210'),
  ('220001', 'Operações com alíquota fixa', '220'),
  ('221001', 'Operações com alíquota fixa proporcional', '221'),
  ('222001', 'Operações com redução de base de cálculo', '222'),
  ('400001', 'Operações isentas', '400'),
  ('410001', 'Operações imunes ou sem incidência', '410'),
  ('510001', 'Operações com diferimento', '510'),
  ('550001', 'Operações com suspensão', '550'),
  ('620001', 'Tributação monofásica', '620'),
  ('800001', 'Transferência de crédito', '800'),
  ('810001', 'Ajustes', '810'),
  ('820001', 'Tributação em declaração de regime específico', '820')
ON CONFLICT DO NOTHING;
