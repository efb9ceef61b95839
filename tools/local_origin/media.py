"""The generated clips, and the ffmpeg commands that make them."""

import sys
from typing import NamedTuple

from . import processes
from .cache import cached_folder

CLIP_SECONDS = 60
FRAME_RATE = 25
FRAGMENT_SECONDS = 2


class Rendition(NamedTuple):
    kbps: int
    width: int
    height: int


LADDER = (Rendition(400, 640, 360), Rendition(800, 960, 540), Rendition(1500, 1280, 720))
PROGRESSIVE = Rendition(2500, 1280, 720)
FOUR_BY_THREE = Rendition(200, 320, 240)
FULL_HD = Rendition(5000, 1920, 1080)
LOW_RATE = Rendition(32, 640, 360)
MP3_KBPS = 128


class Clip(NamedTuple):
    name: str
    picture: str
    sound: str

    def file(self, rendition, extension="mp4"):
        return f"{self.name}-{rendition.kbps}.{extension}"

    @property
    def hds_folder(self):
        return f"{self.name}-hds"


_CANVAS = f"size=1280x720:rate={FRAME_RATE}:duration={CLIP_SECONDS}"
PROGRAMME = Clip("programme", f"testsrc2={_CANVAS}", "0.25*sin(2*PI*440*t)")
SYNC = Clip(
    "sync",
    f"color=black:{_CANVAS},drawbox=color=white:t=fill:enable='not(mod(n,{FRAME_RATE}))'",
    f"0.8*sin(2*PI*1000*t)*lt(mod(t,1),1/{FRAME_RATE})",
)
MP3_FILE = "programme.mp3"
POSTER_FILE = "poster.jpg"
ONE_RUNG_HDS_FOLDER = "one-rung-hds"
LONG_CLIP_SECONDS = (600, 3600)

_AAC_KBPS = 64
# At this rate a clip is a whole number of AAC frames, so the live loop has no gap.
_LADDER_SAMPLE_RATE = 32000
_FRAME_NUMBER_BITS = 16
_LONG_CLIP_FRAME_RATE = 2
_FONTS = "/usr/share/fonts/truetype/dejavu"


def long_clip_file(seconds):
    return f"long-{seconds}.mp4"


def media_folder():
    """The folder of all generated media, which the first call on a machine fills."""
    steps = [*_clip_steps(PROGRAMME), *_clip_steps(SYNC), _mp3_step(), _poster_step(),
             _four_by_three_step(), *map(_long_clip_step, LONG_CLIP_SECONDS)]
    return cached_folder("media", steps, lambda folder: _perform(steps, folder))


def benchmark_media_folder():
    """What only the benchmark plays, among links to all the other media."""
    usual = media_folder()
    steps = [_full_hd_step(), _one_rung_hds_step()]

    def generate(folder):
        for file in usual.iterdir():
            (folder / file.name).symlink_to(f"../{usual.name}/{file.name}")
        _perform(steps, folder)

    return cached_folder("benchmark", (usual.name, steps), generate)


def long_hds_folder(seconds):
    """The programme's three rungs as HDS, played over and over for that many seconds, for long runs of a test."""
    usual = media_folder()
    loops = -(-seconds // CLIP_SECONDS)
    inputs, hds_streams = [], []
    for index, rung in enumerate(LADDER):
        inputs += ["-stream_loop", str(loops - 1), "-i", str(usual / PROGRAMME.file(rung))]
        hds_streams += f"-map {index} -b:v:{index} {rung.kbps - _AAC_KBPS}k".split()
    steps = [(f"the programme as HDS of {seconds} seconds", [
        *inputs, *hds_streams, "-t", str(seconds),
        *f"-b:a {_AAC_KBPS}k -c copy -f hds -min_frag_duration {FRAGMENT_SECONDS}000000".split(), "hds"])]
    return cached_folder(f"long-hds-{seconds}", (usual.name, steps), lambda folder: _perform(steps, folder)) / "hds"


def _perform(steps, folder):
    statistics = "-stats" if sys.stderr.isatty() else "-nostats"
    for number, (what, arguments) in enumerate(steps, 1):
        print(f"origin: making {what} ({number}/{len(steps)})", file=sys.stderr, flush=True)
        processes.run(["ffmpeg", "-v", "error", statistics, *arguments], cwd=folder)


def _clip_steps(clip):
    return [
        (f"the {clip.name} clip's sound", _ladder_sound(clip)),
        (f"the {clip.name} clip's pictures", _encode(clip)),
        (f"the {clip.name} clip's FLV files and HDS fragments", _repackage(clip)),
    ]


def _sound_input(clip, sample_rate):
    source = f"aevalsrc='{clip.sound}':c=stereo:s={sample_rate}:d={CLIP_SECONDS}"
    return ["-f", "lavfi", "-i", source]


def _ladder_sound(clip):
    # Neither FLV nor nginx's MP4 reader knows edit lists, so the encoder's priming frame would put
    # the sound behind the picture. It is dropped.
    return [
        *_sound_input(clip, _LADDER_SAMPLE_RATE),
        *f"-c:a aac -b:a {_AAC_KBPS}k -bsf:a noise=amount=0:drop=lt(pts\\,0)".split(),
        f"{clip.name}.aac",
    ]


def _caption(text, size, y):
    return (
        f"drawtext=fontfile={_FONTS}/DejaVuSansMono-Bold.ttf:text='{text}':fontsize={size}"
        f":x=(w-tw)/2:y={y}:fontcolor=white:box=1:boxcolor=black:boxborderw=12"
    )


def _frame_number_strip():
    """The frame's number in binary along the top edge, for tests that read screenshots."""
    bits = _FRAME_NUMBER_BITS
    return ["drawbox=w=iw:h=ih/20:color=black:t=fill"] + [
        f"drawbox=x=iw*{bits - 1 - bit}/{bits}:w=iw/{bits}:h=ih/20:color=white:t=fill"
        f":enable='bitand(n,{1 << bit})'"
        for bit in range(bits)
    ]


def _encode(clip):
    renditions = (*LADDER, PROGRESSIVE)
    stamped = [clip.picture, *_frame_number_strip(), _caption(r"%{pts\:hms}", 96, 72)]
    graph = [",".join(stamped) + f",split={len(renditions)}"
             + "".join(f"[in{each.kbps}]" for each in renditions)]
    outputs = []
    for rendition in renditions:
        kbps, width, height = rendition
        label = _caption(f"{kbps} kbit/s", 40, 176)
        graph.append(f"[in{kbps}]{label},scale={width}:{height}[out{kbps}]")
        outputs += ["-map", f"[out{kbps}]", *_codec_options(rendition), clip.file(rendition)]
    return [
        "-i", f"{clip.name}.aac", *_sound_input(clip, 48000),
        "-filter_complex", ";".join(graph), *outputs,
    ]


def _codec_options(rendition):
    video_kbps = rendition.kbps - _AAC_KBPS
    common = (
        f"-c:v libx264 -preset superfast -profile:v main -pix_fmt yuv420p -colorspace smpte170m"
        f" -g {FRAGMENT_SECONDS * FRAME_RATE} -sc_threshold 0 -movflags +faststart"
        f" -b:v {video_kbps}k -maxrate {video_kbps}k -bufsize {video_kbps}k"
    )
    if rendition == PROGRESSIVE:
        return f"{common} -map 1:a -c:a aac -b:a {_AAC_KBPS}k".split()
    # Reordered pictures would need an edit list too.
    return f"{common} -bf 0 -map 0:a -c:a copy".split()


def _repackage(clip):
    inputs, flv_outputs, hds_streams = [], [], []
    for index, rung in enumerate(LADDER):
        inputs += ["-i", clip.file(rung)]
        flv_outputs += f"-map {index} -c copy -flvflags add_keyframe_index".split()
        flv_outputs.append(clip.file(rung, "flv"))
        # Nothing is encoded here: the rates only give the manifest its round figures.
        hds_streams += f"-map {index} -b:v:{index} {rung.kbps - _AAC_KBPS}k".split()
    return [
        *inputs, *flv_outputs, *hds_streams,
        *f"-b:a {_AAC_KBPS}k -c copy -f hds -min_frag_duration {FRAGMENT_SECONDS}000000".split(),
        clip.hds_folder,
    ]


def _long_clip_step(seconds):
    """A clock on a plain ground, in silence: an hour of it is made in seconds."""
    rate = _LONG_CLIP_FRAME_RATE
    canvas = f"color=0x2f5d8a:size={LOW_RATE.width}x{LOW_RATE.height}:rate={rate}"
    clock = _caption(r"%{pts\:hms}", 48, 96)
    return f"the clip of {seconds} seconds", [
        "-f", "lavfi", "-i", f"{canvas},{clock}", "-f", "lavfi", "-i", "anullsrc=r=16000:cl=mono",
        *f"-t {seconds} -c:v libx264 -preset ultrafast -crf 32 -g {FRAGMENT_SECONDS * rate}"
         " -pix_fmt yuv420p -colorspace smpte170m -c:a aac -movflags +faststart".split(),
        long_clip_file(seconds),
    ]


def _mp3_step():
    return "the MP3", [*_sound_input(PROGRAMME, 44100), "-b:a", f"{MP3_KBPS}k", MP3_FILE]


def _poster_step():
    picture = (
        f"color=0x1d2b45:size=1280x720,drawtext=fontfile={_FONTS}/DejaVuSans-Bold.ttf"
        ":text=Ordwyn:fontsize=120:fontcolor=white:x=(w-tw)/2:y=h/6"
    )
    return "the poster", ["-f", "lavfi", "-i", picture, "-frames:v", "1", "-q:v", "3", POSTER_FILE]


def _full_hd_step():
    return "the 1080p clip", [
        "-i", PROGRAMME.file(PROGRESSIVE), "-vf", f"scale={FULL_HD.width}:{FULL_HD.height}",
        "-map", "0:v", *_codec_options(FULL_HD), PROGRAMME.file(FULL_HD)]


def _one_rung_hds_step():
    return "the HDS fragments of one rung", [
        "-i", PROGRAMME.file(LADDER[-1]),
        *f"-c copy -f hds -min_frag_duration {FRAGMENT_SECONDS}000000".split(), ONE_RUNG_HDS_FOLDER]


def _four_by_three_step():
    size = FOUR_BY_THREE
    return "the 4:3 clip", [
        "-i", PROGRAMME.file(LADDER[0]), "-vf", f"scale={size.width}:{size.height},setsar=1",
        "-c:v", "libx264", "-preset", "veryfast", "-b:v", f"{size.kbps}k",
        "-g", FRAME_RATE * FRAGMENT_SECONDS, "-c:a", "copy", "-movflags", "+faststart",
        PROGRAMME.file(size)]
