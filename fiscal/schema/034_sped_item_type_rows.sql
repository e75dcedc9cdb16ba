-- The item types of the SPED fiscal file (Guia Prático da EFD ICMS/IPI, register 0200).
-- A database that already holds a type keeps its row.
INSERT INTO SPED_Tipo_Item (spti_pkey, spti_desc) VALUES
('00', 'Mercadoria para Revenda'),
('01', 'Matéria-prima'),
('02', 'Embalagem'),
('03', 'Produto em Processo'),
('04', 'Produto Acabado'),
('05', 'Subproduto'),
('06', 'Produto Intermediário'),
('07', 'Material de Uso e Consumo'),
('08', 'Ativo Imobilizado'),
('09', 'Serviços'),
('10', 'Outros insumos'),
('99', 'Outras')
ON CONFLICT DO NOTHING;
