-- The activity lists of the sample entity: two seminars with their speakers
-- and attendees for action 6, two models for action 8 (participants are
-- entered model by model on the participant list).

INSERT INTO TBBS1201 ([1201NIF], [1201DISC], [1201NEXP], [1201IDAC], [1201IDSJ], [1201TITU],
  [1201FINI], [1201FFIN], [1201HORE], [1201LUGA], [1201HORA], [1201DESC], [1201PONE], [1201ASIS],
  [1201NOAS], [1201OKDE], [1201OK]) VALUES
  ('G00654321', '000', 51, 6, 1, 'BUSQUEDA ACTIVA DE EMPLEO', '2005-03-07', '2005-03-08', 8,
   'Sala de actos de la asociación', 'De 9:00 a 13:00', 'Técnicas y recursos para buscar empleo.',
   2, 3, NULL, -1, -1),
  ('G00654321', '000', 51, 6, 2, 'EL AUTOEMPLEO COMO SALIDA', '2005-05-16', '2005-05-16', 4,
   'Centro cívico', 'De 16:00 a 20:00', 'Cómo poner en marcha un negocio propio.',
   1, 25, 'Jornada abierta: los asistentes no se inscribieron.', -1, -1);

INSERT INTO TBBS12PO ([12PONIF], [12PODISC], [12PONEXP], [12POIDAC], [12POIDSJ], [12POIDPO],
  [12PODNIP], [12POLETP], [12PONOMB], [12POAPE1], [12POAPE2], [12POENTI], [12POOK]) VALUES
  ('G00654321', '000', 51, 6, 1, 1, '12345678', 'Z', 'ANE', 'URIARTE', 'SOLA',
   'Servicio de orientación laboral', -1),
  ('G00654321', '000', 51, 6, 1, 2, 'X1234567', 'L', 'JOHN', 'SMITH', '',
   'Agencia de colocación', -1),
  ('G00654321', '000', 51, 6, 2, 3, '87654321', 'X', 'MIKEL', 'ETXEBERRIA', 'GOIKOETXEA',
   'Asociación de empresarios', -1);

INSERT INTO TBBS12AS ([12ASNIF], [12ASDISC], [12ASNEXP], [12ASIDAC], [12ASIDSJ], [12ASIDAS],
  [12ASDNIA], [12ASLETA], [12ASNOMB], [12ASAPE1], [12ASAPE2], [12ASOK]) VALUES
  ('G00654321', '000', 51, 6, 1, 1, '11111111', 'H', 'MIREN', 'ARANA', 'LUJUA', -1),
  ('G00654321', '000', 51, 6, 1, 2, '22222222', 'J', 'LUIS', 'GARCIA', 'PEREZ', -1),
  ('G00654321', '000', 51, 6, 1, 3, '33333333', 'P', 'AINHOA', 'ZUBIRI', 'ORTIZ', -1);

INSERT INTO TBBS1301 ([1301NIF], [1301DISC], [1301NEXP], [1301IDAC], [1301IDPR], [1301NOPR],
  [1301FINI], [1301FFIN], [1301ACPR], [1301PARE], [1301CECO], [1301TELE], [1301TIPA], [1301IDPP],
  [1301OK]) VALUES
  ('G00654321', '000', 51, 8, 1, 'MAQUETA DE VIVIENDA BIOCLIMATICA', '2005-02-01', '2005-06-30',
   '452', 0, 'Escuela de arquitectura', '944000100', '2', 'PRO-2005-001', 0),
  ('G00654321', '000', 51, 8, 2, 'MODELO DE RED DE RIEGO', '2005-03-01', '2005-07-15', '011', 0,
   'Centro de formación agraria', '944000200', '1', 'PRO-2005-002', 0);
