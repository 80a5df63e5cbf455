"""Small picture drawing for the sample media: shapes with anti-aliased edges, written as PNG."""
import math
import struct
import zlib


def png_bytes(width, height, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            row.extend(pixels[y * width + x])
        rows.append(bytes(row))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + \
        chunk(b"IEND", b"")


class Canvas:
    """An RGBA picture painted shape by shape; each shape is a test `inside(x, y)` over
    continuous coordinates, sampled 4x4 per pixel for soft edges."""

    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.pixels = [tuple(background)] * (width * height)

    def fill(self, inside, color, bounds=None):
        x0, y0, x1, y1 = bounds or (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0) - 1), max(0, int(y0) - 1)
        x1, y1 = min(self.width, int(x1) + 2), min(self.height, int(y1) + 2)
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = 0
                for sy in range(4):
                    for sx in range(4):
                        if inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4):
                            hits += 1
                if hits:
                    self.blend(x, y, color, hits / 16)

    def blend(self, x, y, color, coverage):
        r, g, b, a = color
        alpha = a / 255 * coverage
        dr, dg, db, da = self.pixels[y * self.width + x]
        dalpha = da / 255
        out = alpha + dalpha * (1 - alpha)
        if out <= 0:
            return
        mix = lambda s, d: round((s * alpha + d * dalpha * (1 - alpha)) / out)
        self.pixels[y * self.width + x] = (mix(r, dr), mix(g, dg), mix(b, db), round(out * 255))

    def save(self, path):
        with open(path, "wb") as out:
            out.write(png_bytes(self.width, self.height, self.pixels))


def rounded_rect(x0, y0, x1, y1, radius):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_in, r_out, start_deg=0, end_deg=360):
    def inside(x, y):
        d = (x - cx) ** 2 + (y - cy) ** 2
        if not r_in * r_in <= d <= r_out * r_out:
            return False
        angle = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return start_deg <= angle <= end_deg if start_deg <= end_deg else angle >= start_deg or angle <= end_deg
    return inside


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def thick_line(ax, ay, bx, by, width):
    length = math.hypot(bx - ax, by - ay)
    def inside(x, y):
        t = ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / (length * length)
        t = min(1, max(0, t))
        px, py = ax + t * (bx - ax), ay + t * (by - ay)
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2
    return inside
