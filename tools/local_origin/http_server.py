"""The HTTP front: nginx serves the media files, logs everything and passes the rest to the site."""

from . import request_log
from .nginx import Nginx

_CONFIGURATION = """
http {{
    log_format requests escape=json '{log_format}';
    access_log "{log_path}" requests;

    client_body_temp_path temp;
    proxy_temp_path temp;
    fastcgi_temp_path temp;
    scgi_temp_path temp;
    uwsgi_temp_path temp;
    # Only a body that stays in memory reaches the log.
    client_body_buffer_size 1m;
    large_client_header_buffers 4 64k;
    sendfile on;

    default_type application/octet-stream;
    types {{
        application/f4m+xml f4m;
        audio/aac aac;
        audio/mpeg mp3;
        image/jpeg jpg;
        video/mp4 mp4;
        video/x-flv flv;
    }}

    server {{
        listen 127.0.0.1:{port};
        location /media/ {{ alias "{media}/"; }}
        location / {{
            proxy_pass http://127.0.0.1:{site_port};
            proxy_set_header Host $host;
        }}
    }}
}}
"""


def start(port, run_folder, media, log_path, site_port):
    configuration = _CONFIGURATION.format(
        log_format=request_log.NGINX_FORMAT, log_path=log_path,
        port=port, media=media, site_port=site_port)
    return Nginx("http", run_folder, configuration)
