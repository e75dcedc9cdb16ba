-- The directive the requisition console asks for under its own form name: a user who holds it
-- cannot delete requisitions there.
INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_form_name, fuse_desc)
SELECT upper(md5('VOQ_Function_Security:' || name || ':frmProduct_Requisition_Maint')::uuid::text),
       name, 'frmProduct_Requisition_Maint', name
FROM (VALUES ('BLOQUEAR BOTÃO EXCLUIR')) AS directive (name)
ON CONFLICT (fuse_pkey) DO NOTHING;
